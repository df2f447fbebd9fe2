/*
 * Turns a recorded run into JSON lines and reads such lines back. The writers, StartLine, StepLine
 * and EndLine, each build one JSON value and dump it without indentation. ReadRecording goes the
 * other way: it parses a line, gives it to a LineReader that knows the file and the line number,
 * and stops with a RecordingError at the first thing that does not fit. The order of lines is
 * fixed: one start line, steps with rising numbers, one end line. Writers and reader share no
 * schema apart from the input names, so a field added on one side has to be added on the other by
 * hand.
 */
#include "frontend/replay/Recording.h"

#include <array>
#include <fstream>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/JsonNumber.h"
#include "engine/JsonText.h"

namespace frontend {

using Json = nlohmann::ordered_json;

namespace {

// Used in both directions: NameOf looks up the name to write, LineReader::Input the kind to read.
// A new kind needs a row here, and if it carries values also a case in InputJson and in
// LineReader::Input. The array's size has to equal the number of rows: with too few rows the rest
// would be filled with null names, which the reader would then compare with a text.
constexpr std::array<std::pair<RecordedInput::Kind, const char*>, 15> InputNames{{
    {RecordedInput::Kind::Down, "down"},     {RecordedInput::Kind::Drag, "drag"},     {RecordedInput::Kind::Up, "up"},
    {RecordedInput::Kind::Cancel, "cancel"}, {RecordedInput::Kind::Stick, "stick"},   {RecordedInput::Kind::Release, "release"},
    {RecordedInput::Kind::Back, "back"},     {RecordedInput::Kind::Type, "type"},     {RecordedInput::Kind::Erase, "erase"},
    {RecordedInput::Kind::Enter, "enter"},   {RecordedInput::Kind::Focus, "focus"},   {RecordedInput::Kind::Online, "online"},
    {RecordedInput::Kind::Screen, "screen"}, {RecordedInput::Kind::Play, "play"},     {RecordedInput::Kind::TestAd, "test ad"},
}};

const char* NameOf(RecordedInput::Kind kind) {
    for (const auto& [k, name] : InputNames)
        if (k == kind) return name;
    // Reached only by a kind without a row in the table. LineReader::Input finds no such name and
    // would refuse the line.
    return "?";
}

// Serves the writer only. LineReader::Entry spells out the same three words in its own
// comparisons, so a change here has to be made there too.
constexpr std::array<std::pair<engine::Prefs::Kind, const char*>, 3> EntryKinds{{
    {engine::Prefs::Kind::Int, "int"}, {engine::Prefs::Kind::Float, "float"}, {engine::Prefs::Kind::String, "string"}}};

// A flat list of seven numbers without names. LineReader::Screen picks them out by position, so
// the order here is part of the format.
Json ScreenJson(const ScreenFacts& s) {
    return Json::array({s.width, s.height, s.safeArea.x, s.safeArea.y, s.safeArea.width, s.safeArea.height, s.dpi});
}

// The name comes first and the values follow in the same list: Down with pointer 0 at 270, 480
// becomes ["down",0,270.0,480.0]. LineReader::Input checks the exact length for each kind, so a
// case here may not add or drop a value by itself.
Json InputJson(const RecordedInput& in) {
    Json j = Json::array({NameOf(in.kind)});
    switch (in.kind) {
    case RecordedInput::Kind::Down:
    case RecordedInput::Kind::Drag:
    case RecordedInput::Kind::Up: j.insert(j.end(), {in.pointer, in.x, in.y}); break;
    case RecordedInput::Kind::Cancel: j.push_back(in.pointer); break;
    case RecordedInput::Kind::Stick: j.insert(j.end(), {in.x, in.y}); break;
    case RecordedInput::Kind::Type: j.push_back(in.text); break;
    case RecordedInput::Kind::Focus:
    case RecordedInput::Kind::Online: j.push_back(in.on); break;
    case RecordedInput::Kind::Screen:
        // The seven numbers are appended one by one, not nested as a list, which gives eight
        // elements with the name. LineReader::Screen expects that when it is called with from = 1.
        for (auto& v : ScreenJson(in.screen)) j.push_back(v);
        break;
    // The remaining kinds carry nothing beyond their name.
    default: break;
    }
    return j;
}

// A braced list of pairs that each begin with a text becomes a JSON object. The thread is written
// as a word instead of a flag, and LineReader::Ads accepts just these two words.
Json AdsJson(const services::AdNetworkSettings& a) {
    return {{"off", a.off},         {"fill", a.fill},       {"fail", a.fail},         {"latency", a.latency}, {"start", a.start},
            {"length", a.length},   {"showfail", a.showFail}, {"revenue", a.revenue}, {"thread", a.workerThread ? "worker" : "main"}};
}

// Reads the fields of one line, saying what is wrong with the file, the line and the field.
class LineReader {
public:
    LineReader(const std::filesystem::path& file, int line) : file(file), line(line) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw RecordingError(fmt::format("{}: line {}: {}{}", file.string(), line, field.empty() ? "" : "field \"" + field + "\": ", problem));
    }
    // The answer refers into the given object, so it is good only as long as the parsed line
    // exists.
    const Json& Member(const Json& object, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(key, "missing");
        return *it;
    }
    // The conversion is left to engine::JsonNumber, which answers empty and describes the problem
    // when the value does not fit. The type the caller names decides what is accepted.
    template <class T> T Number(const Json& value, const std::string& field) const {
        std::string problem;
        auto n = engine::JsonNumber<T>(value, problem);
        if (!n) Fail(field, problem);
        return *n;
    }
    // Strict on purpose of the format: 1 or "true" is refused, only a JSON true or false passes.
    bool Flag(const Json& value, const std::string& field) const {
        if (!value.is_boolean()) Fail(field, "expected true or false");
        return value.get<bool>();
    }
    std::string Text(const Json& value, const std::string& field) const {
        if (!value.is_string()) Fail(field, "expected a text");
        return value.get<std::string>();
    }
    // The size counts the input's name too, so a cancel with its pointer is 2. Indexing a const
    // JSON list past its end is not checked by the library, so this has to run before any element
    // is read. It returns the list itself to let callers index the result directly.
    const Json& Array(const Json& value, const std::string& field, size_t size) const {
        if (!value.is_array()) Fail(field, "expected a list");
        if (value.size() != size) Fail(field, fmt::format("expected {} values, found {}", size, value.size()));
        return value;
    }

    // Here from is how many elements stand before the width: 0 for the start line's bare list of
    // seven, 1 for an input, where the name makes it eight.
    ScreenFacts Screen(const Json& value, const std::string& field, size_t from = 0) const {
        if (!value.is_array() || value.size() != from + 7) Fail(field, "expected width, height, the safe area's x, y, width, height and dpi");
        ScreenFacts s;
        s.width = Number<int32_t>(value[from], field);
        s.height = Number<int32_t>(value[from + 1], field);
        s.safeArea = {Number<float>(value[from + 2], field), Number<float>(value[from + 3], field),
                      Number<float>(value[from + 4], field), Number<float>(value[from + 5], field)};
        s.dpi = Number<float>(value[from + 6], field);
        return s;
    }

    RecordedInput Input(const Json& value, const std::string& field) const {
        if (!value.is_array() || value.empty() || !value[0].is_string()) Fail(field, "expected a list that starts with the input's name");
        const auto name = value[0].get<std::string>();
        RecordedInput in;
        // Needed because a fresh RecordedInput is already a Back: without the flag, a misspelt
        // name would pass as the back button.
        bool known = false;
        for (const auto& [kind, n] : InputNames)
            if (name == n) {
                in.kind = kind;
                known = true;
            }
        if (!known) Fail(field, fmt::format("\"{}\" is no input", name));
        // Names the input in later messages, for example "in stick" when a stick's values are
        // wrong.
        const std::string where = field + " " + name;
        switch (in.kind) {
        case RecordedInput::Kind::Down:
        case RecordedInput::Kind::Drag:
        case RecordedInput::Kind::Up:
            Array(value, where, 4);
            in.pointer = Number<int32_t>(value[1], where);
            in.x = Number<float>(value[2], where);
            in.y = Number<float>(value[3], where);
            break;
        case RecordedInput::Kind::Cancel: in.pointer = Number<int32_t>(Array(value, where, 2)[1], where); break;
        case RecordedInput::Kind::Stick:
            Array(value, where, 3);
            in.x = Number<float>(value[1], where);
            in.y = Number<float>(value[2], where);
            break;
        case RecordedInput::Kind::Type: in.text = Text(Array(value, where, 2)[1], where); break;
        case RecordedInput::Kind::Focus:
        case RecordedInput::Kind::Online: in.on = Flag(Array(value, where, 2)[1], where); break;
        case RecordedInput::Kind::Screen: in.screen = Screen(value, where, 1); break;
        // Kinds without values must be just their name; ["back",1] is refused.
        default: Array(value, where, 1); break;
        }
        return in;
    }

    // All nine members must be present, so a recording cannot fall back on default settings that
    // may differ from those of the recorded run.
    services::AdNetworkSettings Ads(const Json& value) const {
        if (!value.is_object()) Fail("ads", "expected an object");
        services::AdNetworkSettings a;
        a.off = Flag(Member(value, "off"), "ads.off");
        a.fill = Number<double>(Member(value, "fill"), "ads.fill");
        a.fail = Number<double>(Member(value, "fail"), "ads.fail");
        a.latency = Number<double>(Member(value, "latency"), "ads.latency");
        a.start = Number<double>(Member(value, "start"), "ads.start");
        a.length = Number<double>(Member(value, "length"), "ads.length");
        a.showFail = Number<double>(Member(value, "showfail"), "ads.showfail");
        a.revenue = Number<double>(Member(value, "revenue"), "ads.revenue");
        const auto thread = Text(Member(value, "thread"), "ads.thread");
        // Without this check, any other word would be read as the main thread by the comparison
        // below.
        if (thread != "worker" && thread != "main") Fail("ads.thread", "expected worker or main");
        a.workerThread = thread == "worker";
        return a;
    }

    SavedEntry Entry(const Json& value) const {
        // Only the key and the type can be checked here. What the third element has to be depends
        // on the type, so each branch below checks it.
        if (!value.is_array() || value.size() != 3 || !value[0].is_string() || !value[1].is_string())
            Fail("profile", "expected [key, type, value] for each entry");
        SavedEntry e;
        e.key = value[0].get<std::string>();
        const auto kind = value[1].get<std::string>();
        const std::string field = "profile " + e.key;
        // Exactly one of number, decimal and text is filled, the one that belongs to the kind; the
        // other two keep their defaults.
        if (kind == "int") {
            e.kind = engine::Prefs::Kind::Int;
            e.number = Number<int32_t>(value[2], field);
        } else if (kind == "float") {
            e.kind = engine::Prefs::Kind::Float;
            e.decimal = Number<float>(value[2], field);
        } else if (kind == "string") {
            e.kind = engine::Prefs::Kind::String;
            e.text = Text(value[2], field);
        } else {
            Fail(field, fmt::format("\"{}\" is no type (int, float or string)", kind));
        }
        return e;
    }

    services::ConfigDocument Remote(const Json& value) const {
        if (!value.is_object()) Fail("remote", "expected an object");
        services::ConfigDocument d;
        d.ok = Flag(Member(value, "ok"), "remote.ok");
        // The one optional member: an answer without an error may leave it out, and the text then
        // keeps its default.
        if (auto it = value.find("error"); it != value.end()) d.error = Text(*it, "remote.error");
        const auto& values = Member(value, "values");
        if (!values.is_object()) Fail("remote.values", "expected an object");
        for (const auto& [key, text] : values.items()) d.values[key] = Text(text, "remote.values." + key);
        return d;
    }

    RecordingStart Start(const Json& j) const {
        RecordingStart s;
        // Checked before the other fields, so that a file in another version of the format is
        // reported as such and not as one with a missing or odd field.
        const auto version = Number<int32_t>(Member(j, "recording"), "recording");
        if (version != RecordingStart::Version)
            Fail("recording", fmt::format("version {} is not the version this build reads ({})", version, RecordingStart::Version));
        s.seed = Number<uint64_t>(Member(j, "seed"), "seed");
        s.content = Text(Member(j, "content"), "content");
        s.scene = Text(Member(j, "scene"), "scene");
        s.mode = Text(Member(j, "mode"), "mode");
        s.hashEvery = Number<int32_t>(Member(j, "hash_every"), "hash_every");
        if (s.hashEvery < 1) Fail("hash_every", "expected at least 1");
        s.deviceId = Text(Member(j, "device_id"), "device_id");
        s.screen = Screen(Member(j, "screen"), "screen");
        s.online = Flag(Member(j, "online"), "online");
        s.focus = Flag(Member(j, "focus"), "focus");
        s.ads = Ads(Member(j, "ads"));
        const auto& profile = Member(j, "profile");
        if (!profile.is_array()) Fail("profile", "expected a list of entries");
        for (const auto& entry : profile) s.profile.push_back(Entry(entry));
        return s;
    }

    // The caller passes the number of the step read before, or 0 at the first. Numbers must rise
    // but may leave gaps: 1, 50, 51 is fine, while 50 after 51 throws. ReplayRunner::Run depends
    // on this, since it walks the steps once, forwards.
    RecordedStep Step(const Json& j, int64_t previous) const {
        RecordedStep s;
        s.step = Number<int64_t>(Member(j, "step"), "step");
        if (s.step <= previous) Fail("step", fmt::format("{} does not come after step {}", s.step, previous));
        // Going through the keys present, instead of asking for each known one, leaves absent
        // fields empty and lets an unknown key be refused.
        for (const auto& [key, value] : j.items()) {
            if (key == "step") continue;
            if (key == "dt") {
                s.dt = Number<float>(value, "dt");
                // Written as a negated comparison so that a value that is not a number would fail
                // as well.
                if (!(*s.dt > 0)) Fail("dt", "expected a frame time above 0");
            } else if (key == "in") {
                if (!value.is_array()) Fail("in", "expected a list of inputs");
                for (const auto& input : value) s.inputs.push_back(Input(input, "in"));
            } else if (key == "clock") {
                if (!value.is_array()) Fail("clock", "expected a list of readings");
                for (const auto& reading : value) s.clock.push_back(Number<int64_t>(reading, "clock"));
            } else if (key == "remote") {
                s.remote = Remote(value);
            } else if (key == "hash") {
                s.hash = Text(value, "hash");
                // The replay compares hashes as texts, so upper-case digits would never match and
                // are refused here.
                if (s.hash->size() != 16 || s.hash->find_first_not_of("0123456789abcdef") != std::string::npos)
                    Fail("hash", "expected 16 hex digits");
            } else {
                Fail(key, "not a field of a step");
            }
        }
        return s;
    }

private:
    // A reference, not a copy, so the path has to outlive the reader. ReadRecording builds one
    // reader per line around its own parameter, which does.
    const std::filesystem::path& file;
    int line;
};

}  // namespace

ScreenFacts ScreenFacts::OfPlatform() {
    return {engine::Platform::ScreenWidth(), engine::Platform::ScreenHeight(), engine::Platform::SafeArea(), engine::Platform::ScreenDpi()};
}

// The counterpart of OfPlatform. A replay calls it for the start line's screen and again for each
// "screen" input.
void ScreenFacts::ApplyToPlatform() const {
    engine::Platform::SetScreenSize(width, height);
    engine::Platform::SetSafeArea(safeArea);
    engine::Platform::SetScreenDpi(dpi);
}

std::string StartLine(const RecordingStart& s) {
    // Starts as an empty list because a default Json is null: a profile without entries has to be
    // written as [], which LineReader::Start accepts, and not as null, which it refuses.
    Json profile = Json::array();
    for (const auto& e : s.profile) {
        const char* kind = "string";
        for (const auto& [k, name] : EntryKinds)
            if (k == e.kind) kind = name;
        // Each arm is wrapped in Json to give the conditional one type; otherwise an int and a
        // float would be brought to a common type before they were stored.
        Json value = e.kind == engine::Prefs::Kind::Int ? Json(e.number) : e.kind == engine::Prefs::Kind::Float ? Json(e.decimal) : Json(e.text);
        profile.push_back(Json::array({e.key, kind, value}));
    }
    Json j = {{"recording", RecordingStart::Version},
              {"seed", s.seed},
              {"content", s.content},
              {"scene", s.scene},
              {"mode", s.mode},
              {"hash_every", s.hashEvery},
              {"device_id", s.deviceId},
              {"screen", ScreenJson(s.screen)},
              {"online", s.online},
              {"focus", s.focus},
              {"ads", AdsJson(s.ads)},
              {"profile", profile}};
    // An indent of -1 keeps everything on one line, and line breaks inside texts are escaped. With
    // replace, bytes that are not valid UTF-8 become the replacement character; the default
    // handler would throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Fields with nothing to say are left out, and LineReader::Step leaves them empty when it reads
// the line back. Empty steps are not filtered here: such a step gives a line with just its number.
std::string StepLine(const RecordedStep& s) {
    Json j = {{"step", s.step}};
    if (s.dt) j["dt"] = *s.dt;
    if (!s.inputs.empty()) {
        Json in = Json::array();
        for (const auto& input : s.inputs) in.push_back(InputJson(input));
        j["in"] = in;
    }
    if (!s.clock.empty()) j["clock"] = s.clock;
    if (s.remote) {
        // An object from the start, for the same reason as the profile list: an answer without
        // values must be written as {}, since LineReader::Remote refuses null.
        Json values = Json::object();
        for (const auto& [key, text] : s.remote->values) values[key] = text;
        j["remote"] = {{"ok", s.remote->ok}, {"error", s.remote->error}, {"values", values}};
    }
    if (s.hash) j["hash"] = *s.hash;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Exactly these two members, as ReadRecording refuses an end line that has more or fewer.
std::string EndLine(int64_t steps, const std::string& hash) { return Json{{"end", steps}, {"hash", hash}}.dump(); }

Recording ReadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError(fmt::format("{}: cannot be read", file.string()));
    Recording recording;
    bool started = false, ended = false;
    int64_t previous = 0;
    int lineNumber = 0;
    for (std::string text; std::getline(in, text);) {
        ++lineNumber;
        // getline reports the end of the file only when it meets it before a line break. A file
        // that closes with a line break therefore ends the loop without an extra, empty line.
        const bool last = in.eof();   // no line break after it: the writer stopped here
        LineReader line(file, lineNumber);
        // Stands before the parsing, so that even a blank line after the end is reported as
        // surplus and not as bad JSON.
        if (ended) line.Fail("", "a line after the end line");
        Json j;
        try {
            j = engine::JsonText::Parse(text);
        } catch (const engine::JsonTextError& e) {
            // A cut-off line and a malformed one both fail to parse; the missing line break tells
            // them apart.
            if (last) line.Fail("", "truncated in the middle of the line (the recorded run did not finish writing)");
            line.Fail("", fmt::format("not JSON ({})", e.what()));
        }
        if (!j.is_object()) line.Fail("", "expected one JSON object");
        if (!started) {
            // Asked before Start reads any field, so that some other file of JSON lines is called
            // what it is instead of a recording with a missing field.
            if (!j.contains("recording")) line.Fail("", "not a Brumalo recording (its first line names no \"recording\" version)");
            recording.start = line.Start(j);
            started = true;
        } else if (j.contains("end")) {
            if (j.size() != 2) line.Fail("end", "the end line holds the number of steps and the last hash, nothing else");
            recording.end = line.Number<int64_t>(j["end"], "end");
            recording.endHash = line.Text(line.Member(j, "hash"), "hash");
            // The end may lie beyond the last noted step, because steps with nothing to note have
            // no line: 120 after step 100 is fine, 50 after step 51 is not.
            if (recording.end < previous) line.Fail("end", fmt::format("{} steps, but step {} was recorded", recording.end, previous));
            ended = true;
        } else {
            auto step = line.Step(j, previous);
            previous = step.step;
            recording.steps.push_back(std::move(step));
        }
    }
    if (!started) throw RecordingError(fmt::format("{}: empty, not a recording", file.string()));
    // Catches a file whose lines are all whole but which stops before the end line.
    if (!ended)
        throw RecordingError(fmt::format("{}: truncated after line {} (no end line: the recorded run did not finish writing)",
                                         file.string(), lineNumber));
    return recording;
}

}  // namespace frontend
