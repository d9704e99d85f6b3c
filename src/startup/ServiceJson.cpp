#include "startup/ServiceJson.h"

#include <json/reader.h>

#include <memory>

namespace ServiceJson {

std::optional<Json::Value> parseObject(const std::string& body) {
    Json::CharReaderBuilder builder;
    // Our answers nest three deep; a deeper body is not one of them.
    builder["stackLimit"] = 20;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors) || !root.isObject())
            return std::nullopt;
    } catch (const Json::Exception&) {
        return std::nullopt;
    }
    return root;
}

}  // namespace ServiceJson
