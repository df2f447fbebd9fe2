/*
 * Turns the figures gathered from one run into three outputs: a line of text judging the run
 * against the economy's targets, a JSON file and an SVG chart. The judgement rests on two lists,
 * milestones looked up by name and purchases whose gaps give the longest wait; Targets and
 * TargetsMet apply the same Verdict to them, so the text and the yes or no agree. Nothing here
 * changes the report. Both files go through Write, which throws when the file cannot be written.
 */
#include "frontend/sim/SimReport.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace frontend {

using Halvane::Brumalo::EnumNames;
using Halvane::Brumalo::IncomeSource;

// Fractions of a second are cut off, and hours appear only when needed: 725.9 gives 12:05, 3725
// gives 1:02:05.
std::string Clock(double seconds) {
    const auto total = static_cast<int64_t>(seconds);
    if (total >= 3600) return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
    return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

// The uint64_t start value sets the type of the running sum; a plain 0 would add up in int.
uint64_t SimReport::IncomeTotal() const { return std::accumulate(income.begin(), income.end(), uint64_t{0}); }

// The first milestone of that name, or null. The pointer leads into the milestones list, so it
// holds only until that list changes.
const Milestone* SimReport::Find(const std::string& what) const {
    for (const auto& m : milestones)
        if (m.what == what) return &m;
    return nullptr;
}

// The first gap runs from time 0 and the purchases must be in time order; time after the last one
// is not counted. Purchases at 40, 100 and 400 leave gaps of 40, 60 and 300, so the result is 300
// and `before` names the third. Of equal gaps the earliest is named. With no purchases the result
// is 0 and `before` is left as it was.
double SimReport::LongestWait(std::string* before) const {
    double longest = 0, last = 0;
    for (const auto& p : purchases) {
        if (p.time - last > longest) {
            longest = p.time - last;
            if (before) *before = fmt::format("{} lv {}", p.id, p.lv);
        }
        last = p.time;
    }
    return longest;
}

namespace {

// `what` must equal a milestone's text exactly, since Find compares the two.
struct Target {
    const char* what;
    double from, to;   // game seconds
};
// The economy the shipped inn is tuned to, under the autopilot on a new game.
constexpr Target Targets[] = {{"first point", 0, 90}, {"region 1", 15 * 60, 30 * 60}, {"whole inn", 3 * 3600, 6 * 3600}};
constexpr double MaxWait = 20 * 60;

// Both bounds count as ok: for region 1, 900 to 1800 seconds, 899 is early and 1800 is still ok.
std::string Verdict(const Milestone* m, double from, double to) {
    if (!m) return "not reached";
    return m->time < from ? "early" : m->time > to ? "late" : "ok";
}

}  // namespace

std::string SimReport::Targets() const {
    std::string text;
    // Qualified, because inside this member plain Targets would mean the function itself.
    for (const auto& t : frontend::Targets) {
        const Milestone* m = Find(t.what);
        text += fmt::format("{}{} {} ({}-{}: {})", text.empty() ? "" : ", ", t.what, m ? Clock(m->time) : "-", Clock(t.from),
                            Clock(t.to), Verdict(m, t.from, t.to));
    }
    std::string before;
    const double wait = LongestWait(&before);
    text += fmt::format(", longest wait {}{} (at most {}: {})", Clock(wait), before.empty() ? "" : " before " + before,
                        Clock(MaxWait), wait <= MaxWait ? "ok" : "over");
    return text;
}

bool SimReport::TargetsMet() const {
    // A milestone never reached fails too, as its verdict is not "ok".
    for (const auto& t : frontend::Targets)
        if (Verdict(Find(t.what), t.from, t.to) != "ok") return false;
    return LongestWait() <= MaxWait;
}

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Also reached when the file did not open: the write is skipped and the failed stream throws
    // here.
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", file.string()));
}

}  // namespace

void SimReport::WriteJson(const std::filesystem::path& file) const {
    // The ordered kind keeps the keys in the order they are added below.
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["ended"] = ended;
    j["gameSeconds"] = gameSeconds;
    j["wallSeconds"] = wallSeconds;
    j["speedUp"] = SpeedUp();
    j["steps"] = steps;
    j["guests"] = {{"arrived", arrived}, {"served", served}, {"goneHome", goneHome}};
    // This reference is used up before the next key is added to j: ordered_json keeps its members
    // in a vector, so adding one can move them.
    auto& by = j["income"];
    for (size_t i = 0; i < Sources; ++i) by[std::string(EnumNames<IncomeSource>::names[i])] = income[i];
    j["incomeTotal"] = IncomeTotal();
    j["spent"] = spent;
    j["levelRewards"] = rewards;
    j["boostersBought"] = boostersBought;
    j["persona"] = persona;
    j["sittings"] = sittings;
    j["breakSeconds"] = breakSeconds;
    j["panels"] = {{"levelUps", panels.levelUps}, {"looks", panels.looks}, {"boosters", panels.boosters}, {"vips", panels.vips},
                   {"adsRefused", panels.adsRefused}};
    j["cashAtStart"] = cashAtStart;
    j["cashAtEnd"] = cashAtEnd;
    j["uncollected"] = {{"floor", uncollected.floor}, {"tips", uncollected.tips}, {"piles", uncollected.piles}};
    j["innLevel"] = levelAtEnd;
    j["owned"] = owned;
    // Set as an array first, so that a run without purchases writes [] and not null.
    j["purchases"] = nlohmann::ordered_json::array();
    for (const auto& p : purchases)
        j["purchases"].push_back({{"time", p.time}, {"id", p.id}, {"lv", p.lv}, {"price", p.price}, {"cashAfter", p.cashAfter}});
    j["milestones"] = nlohmann::ordered_json::array();
    for (const auto& m : milestones) j["milestones"].push_back({{"time", m.time}, {"what", m.what}, {"calendar", m.calendar}});
    j["samples"] = nlohmann::ordered_json::array();
    for (const auto& s : samples)
        j["samples"].push_back({{"time", s.time}, {"cash", s.cash}, {"sakura", s.sakura}, {"level", s.level}, {"guests", s.guests},
                                  {"uncollected", s.uncollected}});
    std::string before;
    // The braces are evaluated left to right, so LongestWait has filled `before` by the time it is
    // copied.
    j["longestWait"] = {{"seconds", LongestWait(&before)}, {"before", before}};
    j["targets"] = Targets();
    j["targetsMet"] = TargetsMet();
    j["autopilot"] = {{"errands", errands}, {"gaveUp", stuck}, {"forStaff", forStaff}};
    j["ads"] = {{"watched", adsWatched}, {"rewardedWatched", rewardedAdsWatched}, {"closedEarly", adsClosedEarly},
                {"rewardsGranted", rewardsGranted}, {"revenueUSD", adRevenue}};
    j["stateHash"] = stateHash;
    Write(file, j.dump(2) + "\n");
}

void SimReport::WriteSvg(const std::filesystem::path& file) const { Write(file, Svg()); }

// Cash (left axis, green) and inn level (right axis, red steps) against game minutes; a tick on
// the time axis for every purchase, a dashed line and label for every milestone.
std::string SimReport::Svg() const {
    constexpr double W = 900, H = 440, left = 70, right = 50, top = 56, bottom = 50;
    // The plot is 780 by 334 within the margins.
    const double plotW = W - left - right, plotH = H - top - bottom;
    // At least a minute, so a run of no length does not divide by zero in x(); the starting maxima
    // below do the same for the two y scales.
    const double span = std::max(60.0, gameSeconds);
    uint64_t maxCash = 100;
    uint32_t maxLevel = 1;
    for (const auto& s : samples) {
        maxCash = std::max(maxCash, s.cash);
        maxLevel = std::max(maxLevel, s.level);
    }
    auto x = [&](double t) { return left + plotW * t / span; };
    // SVG's y grows downwards, hence the 1 minus: with a maximum of 100, cash 0 lies at 390, 50 at
    // 223 and 100 at 56.
    auto yCash = [&](uint64_t c) { return top + plotH * (1 - static_cast<double>(c) / static_cast<double>(maxCash)); };
    auto yLevel = [&](uint32_t l) { return top + plotH * (1 - static_cast<double>(l) / static_cast<double>(maxLevel)); };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#fbfaf6\"/>\n"
        "<text x=\"{2}\" y=\"24\" font-size=\"15\">Brumalo sim, seed {3}: cash and inn level over {4} of game time</text>\n",
        W, H, left, seed, Clock(gameSeconds));
    std::string why = ended;
    // The ampersand goes first, or the ones brought in by &lt; and &gt; would be escaped again.
    // The search resumes after each replacement, so the ampersand inside &amp; is not found a
    // second time.
    for (auto [from, to] : {std::pair{'&', "&amp;"}, std::pair{'<', "&lt;"}, std::pair{'>', "&gt;"}})
        for (size_t at = 0; (at = why.find(from, at)) != std::string::npos; at += std::string(to).size()) why.replace(at, 1, to);
    svg += fmt::format("<text x=\"{}\" y=\"42\" fill=\"#555\">ended: {}</text>\n", left, why);
    svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888\"/>\n", left, top, plotW, plotH);
    // Time axis: a label every tenth of the run, in minutes.
    for (int i = 0; i <= 10; ++i) {
        const double t = span * i / 10;
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{:.0f}</text>\n", x(t), top + plotH + 16, t / 60);
    }
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">game minutes</text>\n", left + plotW / 2, H - 8);
    for (int i = 0; i <= 4; ++i) {
        // Whole-number quarters of the maximum: 0, 25, 50, 75 and 100 for 100.
        const uint64_t c = maxCash * i / 4;
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\" fill=\"#2e7d32\">{}</text>\n", left - 6, yCash(c) + 4, c);
    }
    // About five steps: a maximum of 12 labels every second level. Below 5 the division gives 0,
    // and without the lower limit of 1 the loop would not end.
    for (uint32_t l = 0; l <= maxLevel; l += std::max<uint32_t>(1, maxLevel / 5))
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"#c62828\">Lv {}</text>\n", left + plotW + 6, yLevel(l) + 4, l);

    // The tick rises 8 units from the time axis; its title is what a viewer shows on hover.
    for (const auto& p : purchases)
        svg += fmt::format("<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1:.1f}\" y2=\"{2:.1f}\" stroke=\"#1565c0\" stroke-width=\"1\"><title>{3} {4} lv {5} for {6}</title></line>\n",
                           x(p.time), top + plotH, top + plotH - 8, Clock(p.time), p.id, p.lv, p.price);
    // Both lines are built in one pass, as "x,y" pairs parted by spaces.
    std::string cash, level;
    for (const auto& s : samples) {
        cash += fmt::format("{}{:.1f},{:.1f}", cash.empty() ? "" : " ", x(s.time), yCash(s.cash));
        level += fmt::format("{}{:.1f},{:.1f}", level.empty() ? "" : " ", x(s.time), yLevel(s.level));
    }
    svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"#2e7d32\" stroke-width=\"1.5\"/>\n", cash);
    svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"#c62828\" stroke-width=\"1.5\"/>\n", level);
    // Labels take four heights in turn, 70, 84, 98 and 112, then 70 again, so that milestones
    // close in time do not overprint each other.
    int row = 0;
    for (const auto& m : milestones) {
        svg += fmt::format("<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1}\" y2=\"{2}\" stroke=\"#555\" stroke-dasharray=\"4 3\"/>\n"
                           "<text x=\"{3:.1f}\" y=\"{4}\" fill=\"#333\">{5} {6}</text>\n",
                           x(m.time), top, top + plotH, x(m.time) + 3, top + 14 + 14 * (row++ % 4), m.what, Clock(m.time));
    }
    // The legend shares the title's line, at the right, in the colours of the lines and ticks.
    svg += fmt::format("<text x=\"{}\" y=\"{}\" fill=\"#2e7d32\">cash</text><text x=\"{}\" y=\"{}\" fill=\"#c62828\">inn level</text>"
                       "<text x=\"{}\" y=\"{}\" fill=\"#1565c0\">| purchase</text>\n",
                       W - 260, 24, W - 210, 24, W - 140, 24);
    svg += "</svg>\n";
    return svg;
}

}  // namespace frontend
