#pragma once

#include <string>

#include "wire/ServiceWire.h"

// Sends a survive score to the leaderboard service and reads its answer: a toast for the player and,
// when the service ranks the score, the hero's survive rank kept in the profile.
class SurviveScoreUpload {
public:
    static constexpr const char* kPath = ServiceWire::kUploadScorePath;
    static constexpr int kTopId = 101;

    // checkRankIsGetUp: the spinner shows until the answer is in; a failed request is toasted.
    static void send(int score);

    // The path and query of the request for this score, the hero's name and experience.
    static std::string requestPath(int score);
    // The answer's body: the toast it calls for; a ranked result is stored and saved.
    static std::string readAnswer(const std::string& body);
};
