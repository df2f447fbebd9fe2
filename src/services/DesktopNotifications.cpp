/*
 * Keeps a book of scheduled and shown reminders, mirrors it to a file, and fires what is due from
 * one background thread. Init() loads the book and starts Loop(), which probes the notification
 * service once, tells the waiting callbacks, then alternates between cancelling, firing and
 * sleeping. Schedule() and CancelAll() edit the book under the lock, save it and wake that thread.
 * Shutdown() stops and joins it.
 */
#include "services/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <fstream>
#include <utility>

#include "engine/Engine.h"
#include "engine/JsonText.h"

namespace services {

using Json = nlohmann::ordered_json;

DesktopNotifications& DesktopNotifications::Instance() {
    return engine::Engine::Instance().slots().Get<DesktopNotifications>();
}

DesktopNotifications::~DesktopNotifications() { Shutdown(); }

void DesktopNotifications::Init(const std::filesystem::path& profileFolder, std::function<void(bool, std::string)> done) {
    std::unique_lock<std::mutex> guard(lock);
    file = profileFolder / FileName;
    book = Read(file);   // what an earlier run left scheduled stays listed until it is cancelled
    // Ids continue past the highest one in the file: with 3 and 7 listed, the next is 8. Otherwise
    // a new reminder could share an id with an old one.
    for (const auto& item : book.scheduled) nextId = std::max(nextId, item.id + 1);
    for (const auto& item : book.shown) nextId = std::max(nextId, item.id + 1);
    if (probed) {
        if (done) done(serviceAnswers, serviceName);
        return;
    }
    if (done) onReady.push_back(std::move(done));
    if (!started) {
        started = true;
        thread = std::thread([this] { Loop(); });
    }
    // Waits for told, not probed, because Loop() releases the lock between the two while the
    // callbacks are still running.
    if (answerInInit) toldWake.wait(guard, [this] { return told || stopping; });
}

int64_t DesktopNotifications::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock().time_since_epoch()).count();
}

int64_t DesktopNotifications::Schedule(std::string title, std::string body, std::string channel, std::chrono::seconds waiting,
                                       std::chrono::seconds repeat) {
    std::lock_guard<std::mutex> guard(lock);
    const int64_t id = nextId++;
    // With Now() at 1000, a wait of 60 and a repeat of 3600, fireAt is 1060 and later firings
    // follow hourly. A zero or negative repeat is stored as 0, meaning once.
    book.scheduled.push_back({id, std::move(title), std::move(body), std::move(channel), Now() + waiting.count(),
                              repeat.count() > 0 ? repeat.count() : 0});
    Save();
    wake.notify_all();
    return id;
}

void DesktopNotifications::CancelAll() {
    std::lock_guard<std::mutex> guard(lock);
    const bool had = !book.scheduled.empty() || !book.shown.empty();
    book.scheduled.clear();
    book.shown.clear();
    // The book is emptied here, but closing what is on the desktop is left to Loop(), which acts
    // on this flag at its next pass.
    cancelAsked = true;
    if (had) Save();   // nothing to take back writes nothing
    wake.notify_all();
}

DesktopNotifications::Book DesktopNotifications::Snapshot() const {
    std::lock_guard<std::mutex> guard(lock);
    return book;
}

void DesktopNotifications::FireDue() {
    std::unique_lock<std::mutex> guard(lock);
    FireDueLocked(guard);
}

// The probe runs without the lock, so a slow D-Bus answer does not hold up Schedule() or
// Snapshot(). Its results are published under the lock afterwards.
void DesktopNotifications::Loop() {
    bool answers = false;
    std::string why = "recording only";
    if (!recordOnly) {
        if (!notify_init("Brumalo")) {
            why = "libnotify cannot start";
        } else {
            // These start as null because a failed query may leave them unset; g_free() accepts
            // null. On success the strings belong to the caller.
            char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocol = nullptr;
            answers = notify_get_server_info(&name, &vendor, &version, &protocol);
            why = answers ? std::string(name ? name : "a notification service") : "no notification service answers on D-Bus";
            g_free(name);
            g_free(vendor);
            g_free(version);
            g_free(protocol);
        }
    }
    std::unique_lock<std::mutex> guard(lock);
    serviceAnswers = answers;
    serviceName = why;
    probed = true;
    // The callbacks are taken out under the lock and called without it, so one that calls
    // Schedule() does not deadlock. An Init() arriving from here on sees probed and answers by
    // itself.
    auto ready = std::exchange(onReady, {});
    guard.unlock();
    for (auto& tell : ready) tell(answers, why);
    guard.lock();
    told = true;
    toldWake.notify_all();
    while (!stopping) {
        // Cancelling comes before firing, so a reminder scheduled after CancelAll() and already
        // due is not shown and then closed in the same pass.
        if (cancelAsked) {
            cancelAsked = false;
            for (void* shown : onDesktop) {
                auto* n = static_cast<NotifyNotification*>(shown);
                notify_notification_close(n, nullptr);
                g_object_unref(n);
            }
            onDesktop.clear();
        }
        FireDueLocked(guard);
        // Looked at every second as well, so a clock set back or forward is caught up with.
        wake.wait_for(guard, std::chrono::seconds(1));
    }
    // Only the references are dropped here; nothing is closed, so stopping does not itself take
    // notifications off the desktop.
    for (void* shown : onDesktop) g_object_unref(static_cast<NotifyNotification*>(shown));
    onDesktop.clear();
    if (!recordOnly && notify_is_initted()) notify_uninit();
}

// The unnamed parameter makes the caller show that it holds the lock, which the book and Save()
// need.
void DesktopNotifications::FireDueLocked(std::unique_lock<std::mutex>&) {
    const int64_t now = Now();
    bool changed = false;
    // The index moves only when an item stays: after an erase the next item has already slid into
    // position i.
    for (size_t i = 0; i < book.scheduled.size();) {
        auto& item = book.scheduled[i];
        if (item.fireAt > now) {
            ++i;
            continue;
        }
        // A failed show counts like a missing service: the reminder still enters the shown list,
        // marked as recorded.
        const bool shown = serviceAnswers && !recordOnly && ShowOnDesktop(item);
        book.shown.push_back({item.id, item.title, item.body, now, !shown});
        changed = true;
        if (item.repeatSeconds > 0) {
            // The next time after now: a repeat missed while the machine slept is not owed.
            const int64_t late = now - item.fireAt;
            // With fireAt 100, a repeat of 60 and now 250, late is 150, 150 / 60 + 1 is 3, and the
            // next time is 280. When exactly on time, late is 0 and one period is added.
            item.fireAt += (late / item.repeatSeconds + 1) * item.repeatSeconds;
            ++i;
        } else {
            book.scheduled.erase(book.scheduled.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (changed) Save();
}

// On success the new reference passes to onDesktop, which Loop() releases; on a failed show it is
// released here.
bool DesktopNotifications::ShowOnDesktop(const Scheduled& item) {
    NotifyNotification* n = notify_notification_new(item.title.c_str(), item.body.c_str(), nullptr);
    if (!n) return false;
    if (!item.channel.empty()) notify_notification_set_hint_string(n, "x-brumalo-channel", item.channel.c_str());
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        if (error) g_error_free(error);
        g_object_unref(n);
        return false;
    }
    onDesktop.push_back(n);
    return true;
}

// The lock is released before the join because Loop() needs it to leave its wait. A repeated call,
// as from TearDown() and then the destructor, finds nothing to join.
void DesktopNotifications::Shutdown() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        wake.notify_all();
    }
    if (thread.joinable()) thread.join();
}

// Read() looks these key names up again, so a name changed here must change there too.
Json DesktopNotifications::ToJson(const Book& book) {
    Json scheduled = Json::array(), shown = Json::array();
    for (const auto& s : book.scheduled)
        scheduled.push_back({{"id", s.id}, {"title", s.title}, {"body", s.body}, {"channel", s.channel},
                             {"fireAt", s.fireAt}, {"repeatSeconds", s.repeatSeconds}});
    for (const auto& s : book.shown)
        shown.push_back({{"id", s.id}, {"title", s.title}, {"body", s.body}, {"shownAt", s.shownAt}, {"recorded", s.recorded}});
    return {{"scheduled", scheduled}, {"shown", shown}};
}

// Written whole to a file beside it and renamed over it, so a reader never sees half a file.
void DesktopNotifications::Save() const {
    // Until Init() has set a folder, changes stay in memory only.
    if (file.empty()) return;
    std::error_code ec;
    const auto temp = std::filesystem::path(file.string() + ".new");
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return;
        out << ToJson(book).dump(1) << "\n";
        if (!out) return;
    }
    // The inner block has closed the stream by now, so its buffered text is written out before the
    // rename. A failed rename is passed over; the book in memory stands and the next Save() writes
    // it all again.
    std::filesystem::rename(temp, file, ec);
}

DesktopNotifications::Book DesktopNotifications::Read(const std::filesystem::path& path) {
    Book read;
    std::ifstream in(path);
    if (!in) return read;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<Json> json;
    try {
        json = engine::JsonText::Parse(text);
    } catch (const engine::JsonTextError&) {
        return read;   // a damaged schedule lists nothing; the next change writes it whole again
    }
    if (!json->is_object()) return read;
    // A missing or wrongly typed field becomes empty text here, or 0 in number_of, instead of
    // throwing. An entry without fireAt is therefore due at once, and one without repeatSeconds
    // fires once.
    auto text_of = [](const Json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto number_of = [](const Json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : int64_t{0};
    };
    if (auto s = json->find("scheduled"); s != json->end() && s->is_array())
        for (auto& j : *s)
            if (j.is_object())
                read.scheduled.push_back({number_of(j, "id"), text_of(j, "title"), text_of(j, "body"), text_of(j, "channel"),
                                          number_of(j, "fireAt"), number_of(j, "repeatSeconds")});
    if (auto s = json->find("shown"); s != json->end() && s->is_array())
        for (auto& j : *s)
            if (j.is_object()) {
                auto r = j.find("recorded");
                read.shown.push_back({number_of(j, "id"), text_of(j, "title"), text_of(j, "body"), number_of(j, "shownAt"),
                                      r != j.end() && r->is_boolean() && r->get<bool>()});
            }
    return read;
}

}  // namespace services
