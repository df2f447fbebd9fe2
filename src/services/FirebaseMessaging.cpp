#include "services/FirebaseMessaging.h"

#include <atomic>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonText.h"

namespace services {

namespace {
std::atomic<double> pollSeconds{0.5};

std::string TextAt(const nlohmann::ordered_json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes the inbox whole (renamed away first, so a line written meanwhile goes to a new inbox).
std::vector<FirebaseMessaging::Message> TakeInbox(const std::filesystem::path& inbox) {
    std::vector<FirebaseMessaging::Message> messages;
    std::error_code ec;
    if (!std::filesystem::exists(inbox, ec)) return messages;
    const auto taken = std::filesystem::path(inbox.string() + ".taken");
    std::filesystem::rename(inbox, taken, ec);
    if (ec) return messages;
    std::ifstream in(taken);
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            auto j = engine::JsonText::Parse(line);
            if (!j.is_object()) continue;
            FirebaseMessaging::Message m;
            m.from = TextAt(j, "from");
            if (auto n = j.find("notification"); n != j.end() && n->is_object()) {
                m.hasNotification = true;
                m.title = TextAt(*n, "title");
                m.body = TextAt(*n, "body");
            }
            messages.push_back(std::move(m));
        } catch (const engine::JsonTextError&) {
            // A line that is not a message is dropped, as a malformed payload is by the SDK.
        }
    }
    in.close();
    std::filesystem::remove(taken, ec);
    return messages;
}
}  // namespace

FirebaseMessaging& FirebaseMessaging::Instance() { return engine::Engine::Instance().slots().Get<FirebaseMessaging>(); }

void FirebaseMessaging::SetPollSeconds(double seconds) { pollSeconds = seconds; }

void FirebaseMessaging::Start(const std::filesystem::path& profileFolder, std::string deviceId,
                              std::function<void(std::string)> onToken, std::function<void(Message)> onMessage) {
    if (started) return;
    started = true;
    const auto inbox = profileFolder / InboxName;
    // The token is a one-shot answer: in a run that must repeat it lands before the next frame, not
    // at a frame of the thread's choosing (the executor takes one callback a frame, so a late one
    // would move every callback after it).
    workers.RunOnce([this, token = "local-" + deviceId, onToken](const std::atomic<bool>&) {
        if (onToken) workers.Deliver([&] { onToken(token); });
    });
    if (holdMessages) return;
    workers.Run([this, inbox, onMessage](const std::atomic<bool>& stopping) {
        while (!stopping) {
            for (auto& message : TakeInbox(inbox))
                if (onMessage) workers.Deliver([&] { onMessage(message); });
            if (!Workers::SleepFor(pollSeconds.load(), stopping)) break;
        }
    });
}

bool FirebaseMessaging::Post(const std::filesystem::path& profileFolder, const Message& message, std::string& why) {
    nlohmann::ordered_json line = {{"from", message.from}};
    if (message.hasNotification) line["notification"] = {{"title", message.title}, {"body", message.body}};
    const auto inbox = profileFolder / InboxName;
    std::ofstream out(inbox, std::ios::app);
    if (!out) {
        why = "cannot write " + inbox.string();
        return false;
    }
    out << line.dump() << "\n";
    if (!out) {
        why = "cannot write " + inbox.string();
        return false;
    }
    return true;
}

}  // namespace services
