#include "scenes/SurviveScoreUpload.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "data/ReadString.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "profile/DataCenter.h"
#include "startup/AndroidInterface.h"
#include "startup/BuildSettings.h"

namespace {

std::string& serviceHost() {
    static std::string host = BuildSettings::kGameServiceHost;
    return host;
}

}  // namespace

void SurviveScoreUpload::setServiceHost(const std::string& host) {
    serviceHost() = host.empty() ? BuildSettings::kGameServiceHost : host;
}

std::string SurviveScoreUpload::getServiceHost() { return serviceHost(); }

std::string SurviveScoreUpload::requestUrl(int score) {
    AndroidInterface* host = AndroidInterface::getInstance();
    const HeroData& hero = DataCenter::getInstance()->getHeroData();
    // Name and device id come from the player and the device: escaped, they cannot add query keys.
    std::ostringstream url;
    url << getServiceHost() << kPath << "?deviceId=" << HttpClient::escape(host->getDeviceID())
        << "&gameId=" << BuildSettings::kGameId << "&topId=" << kTopId << "&score=" << score
        << "&name=" << HttpClient::escape(hero.name) << "&exp=" << hero.totalExp.value();
    return url.str();
}

void SurviveScoreUpload::send(int score) {
    AndroidInterface::getInstance()->showProgressDialog();
    HttpRequest request;
    request.setRequestType(HttpRequest::Type::Get);
    request.setUrl(requestUrl(score));
    request.setTag(kTag);
    request.setResponseCallback(&SurviveScoreUpload::onResponse);
    HttpClient* client = HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->send(request);
}

void SurviveScoreUpload::onResponse(const HttpResponse& response) {
    AndroidInterface* host = AndroidInterface::getInstance();
    host->dismissProgressDialog();
    std::string toast = response.isSucceed() ? readAnswer(response.getResponseData()) : ReadString::text("strID_jiazaishibai");
    host->showToast(toast.c_str());
}

std::string SurviveScoreUpload::readAnswer(const std::string& body) {
    Json::Value answer;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = reader->parse(body.data(), body.data() + body.size(), &answer, &errors);
    // A broken answer is a failed load, not a refused score.
    if (!parsed || !answer.isObject() || !answer.isMember("result") || !answer["result"].isConvertibleTo(Json::stringValue))
        return ReadString::text("strID_jiazaishibai");
    if (answer["result"].asString() != "0") {
        const Json::Value& message = answer["msg"];
        return message.isConvertibleTo(Json::stringValue) ? message.asString() : std::string();
    }
    const Json::Value& myRank = answer["myRank"];
    if (myRank.isObject() && !myRank["rank"].isNull() && myRank["rank"].isConvertibleTo(Json::intValue)) {
        const Json::Value& value = myRank["value"];
        DataCenter* profile = DataCenter::getInstance();
        profile->updateHeroSurviveData(myRank["rank"].asInt(), value.isConvertibleTo(Json::intValue) ? value.asInt() : 0);
        profile->saveHeroData(true);
    }
    return ReadString::text("strID_shangchuanchenggong");
}
