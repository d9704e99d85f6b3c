/*
 * Sends a survive score to the game service and tells the player how it went. send builds the
 * query with requestPath, and the answer arrives later in a callback, where readAnswer both stores
 * the returned rank in the profile and picks the text for the toast.
 */
#include "scenes/SurviveScoreUpload.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "engine/HttpClient.h"
#include "profile/DataCenter.h"
#include "startup/AndroidInterface.h"
#include "startup/BuildSettings.h"
#include "startup/ServiceJson.h"
#include "startup/ServiceRequest.h"

std::string SurviveScoreUpload::requestPath(int score) {
    AndroidInterface* host = AndroidInterface::getInstance();
    const HeroData& hero = DataCenter::getInstance()->getHeroData();
    // Name and device id come from the player and the device: escaped, they cannot add query keys.
    std::ostringstream path;
    path << kPath << "?deviceId=" << HttpClient::escape(host->getDeviceID()) << "&gameId=" << BuildSettings::kGameId
         << "&topId=" << kTopId << "&score=" << score << "&name=" << HttpClient::escape(hero.name)
         << "&exp=" << hero.totalExp.value();
    return path.str();
}

void SurviveScoreUpload::send(int score) {
    ServiceRequest::Options options;
    options.playerWaits = true;
    ServiceRequest::get(
        ServiceRequest::Service::Game, requestPath(score),
        [](const ServiceRequest::Answer& answer) {
            // A request that failed outright gets no toast from here, and an empty text means
            // there is nothing to say.
            if (!answer.succeeded) return;
            std::string toast = readAnswer(answer.body);
            if (!toast.empty()) AndroidInterface::getInstance()->showToast(toast.c_str());
        },
        options);
}

std::string SurviveScoreUpload::readAnswer(const std::string& body) {
    AndroidInterface* host = AndroidInterface::getInstance();
    std::optional<Json::Value> parsed = ServiceJson::parseObject(body);
    // A broken answer is a failed load, not a refused score.
    if (!parsed || !(*parsed)["result"].isConvertibleTo(Json::stringValue) || (*parsed)["result"].isNull())
        return host->localText(ServiceRequest::kFailedTextKey);
    const Json::Value& answer = *parsed;
    // Compared as text, so the number 0 and the string "0" both mean success. On a refusal without
    // a msg the text is empty, because a null value converts to an empty string.
    if (answer["result"].asString() != "0") {
        const Json::Value& message = answer["msg"];
        return message.isConvertibleTo(Json::stringValue) ? message.asString() : std::string();
    }
    const Json::Value& myRank = answer["myRank"];
    // Null would convert to 0, hence the separate check: a missing rank must not be stored as rank
    // 0. A rank sent as a string is passed over as well, yet the upload still counts as
    // successful.
    if (myRank.isObject() && !myRank["rank"].isNull() && myRank["rank"].isConvertibleTo(Json::intValue)) {
        const Json::Value& value = myRank["value"];
        DataCenter* profile = DataCenter::getInstance();
        profile->updateHeroSurviveData(myRank["rank"].asInt(), value.isConvertibleTo(Json::intValue) ? value.asInt() : 0);
        profile->saveHeroData(true);
    }
    return host->localText("strID_shangchuanchenggong");
}
