#pragma once

#include <json/value.h>

#include <optional>
#include <string>

// Reads a web service's JSON answer: the object, or nothing when the body is not a JSON object
// (malformed, nested too deep, anything JsonCpp would otherwise throw for).
namespace ServiceJson {

std::optional<Json::Value> parseObject(const std::string& body);

}  // namespace ServiceJson
