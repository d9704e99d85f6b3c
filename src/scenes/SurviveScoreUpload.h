#pragma once

#include <string>

class HttpResponse;

// Sends a survive score to the leaderboard service and reads its answer: a toast for the player and,
// when the service ranks the score, the hero's survive rank kept in the profile.
class SurviveScoreUpload {
public:
    static constexpr const char* kPath = "UploadScore";
    static constexpr const char* kTag = "101";
    static constexpr int kTopId = 101;
    static constexpr int kConnectTimeoutSeconds = 12;

    // checkRankIsGetUp: the spinner shows until the answer is in.
    static void send(int score);

    // The address of the request for this score, the hero's name and experience.
    static std::string requestUrl(int score);
    // Handles one answer: toasts, and on a ranked result stores and saves the rank.
    static void onResponse(const HttpResponse& response);
    // The answer's body: the toast it calls for; a rank goes to the profile.
    static std::string readAnswer(const std::string& body);

    // Scheme and host ("http://host:port/"), the build setting unless replaced (tests).
    static void setServiceHost(const std::string& host);
    static std::string getServiceHost();
};
