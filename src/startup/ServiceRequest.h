#pragma once

#include <functional>
#include <string>

class Ref;

// Every request the game sends to its web services goes through here, so they all behave alike:
// a 12 s connect time-out, the answer on the main thread, and, where the player waits for it, the
// host's progress spinner until the answer comes and the "loading failed" toast when it fails.
class ServiceRequest {
public:
    enum class Service { Date, Game };
    static constexpr int kConnectTimeoutSeconds = 12;
    static constexpr const char* kFailedTextKey = "strID_jiazaishibai";

    struct Answer {
        bool succeeded = false;
        std::string body;  // the whole body as text (also for a failure status)
    };
    using Handler = std::function<void(const Answer&)>;

    struct Options {
        // The player waits: spinner before sending, hidden first when the answer comes, toast on failure.
        bool playerWaits = false;
        // Kept alive (retained) until the answer has been handled, then released.
        Ref* target = nullptr;
    };

    static void get(Service service, const std::string& pathAndQuery, Handler handler, Options options);
    static void post(Service service, const std::string& path, const std::string& body, Handler handler,
                     Options options);

    // "scheme://host[:port]/" of each service: the build settings until --services names one place
    // for both. A missing trailing '/' is added.
    static void setServicesUrl(const std::string& url);
    // Back to the build settings.
    static void useBuildSettings();
    static std::string address(Service service, const std::string& pathAndQuery);
};
