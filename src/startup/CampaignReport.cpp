/*
 * Turns the records of simulated battles into a CSV table, a Markdown table, a PNG chart and a
 * one-line summary. write() makes the output directory and then the three files in turn, stopping
 * at the first failure. The tables and the chart take the records in their given order, while the
 * summary filters them by the mode asked for and counts over the runs and seasons in the options.
 * Nothing here changes the records.
 */
#include "startup/CampaignReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/PixelImage.h"

namespace {

namespace fs = std::filesystem;

using Record = CampaignSimulator::LevelRecord;

// The chart: one column per level played, clock bars against a 20-minute scale, gold as a line
// against the largest amount held, guides at 90 s, 240 s and 6 minutes.
constexpr int kChartHeight = 400;
constexpr int kMargin = 20;
constexpr int kColumnWidth = 14;
constexpr float kGuideSeconds[] = {90, 240, 360};
constexpr Color4B kBackground{250, 250, 246, 255};
constexpr Color4B kGuide{200, 200, 200, 255};
constexpr Color4B kWonBar{70, 120, 190, 255};
constexpr Color4B kLostBar{200, 70, 60, 255};
constexpr Color4B kGoldLine{220, 160, 20, 255};
constexpr Color4B kSeasonMark{120, 120, 120, 255};

// The format must take exactly one double. Results beyond 31 characters are cut.
std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Season 3, level 5 reads "3-5", or "x3-5" in mode 2.
std::string levelName(const Record& record) {
    if (record.mode == CampaignSimulator::kModeSurvive) return "survive";
    std::string name = record.mode == 2 ? "x" : "";
    name += std::to_string(record.season) + "-" + std::to_string(record.level);
    return name;
}

// Takes a copy because it sorts. An even count averages the middle two: 10, 20, 30, 40 gives 25.
// An empty list gives 0.
float median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // A full disk may show up only when the buffer is written out, so the stream is flushed before
    // it is tested. A file that did not open fails the same test.
    if (out.flush()) return true;
    std::fprintf(stderr, "simulate-campaign: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool CampaignReport::write() const {
    const fs::path dir = options.outDir;
    std::error_code error;
    // With an error code given, a failure is reported below instead of thrown. A directory that
    // already exists is no error.
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "simulate-campaign: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
        return false;
    }
    return writeFile(dir / "campaign.csv", csv()) && writeFile(dir / "campaign.md", markdown()) &&
           writeChart((dir / "campaign.png").string());
}

std::string CampaignReport::csv() const {
    std::string text =
        "run,mode,season,level,tries,outcome,clock_s,kills,stars,gold_after,diamonds_after,loadout,first_boss_s\n";
    for (const Record& r : records) {
        // Runs count from 0 in the records and from 1 in the tables. The loadout is quoted so that
        // a comma in it does not start a new column.
        text += std::to_string(r.run + 1) + "," + std::to_string(r.mode) + "," + std::to_string(r.season) + "," +
                std::to_string(r.level) + "," + std::to_string(r.tries) + "," + r.outcome + "," +
                formatted("%.1f", r.clock) + "," + std::to_string(r.kills) + "," + std::to_string(r.stars) + "," +
                std::to_string(r.gold) + "," + std::to_string(r.diamonds) + ",\"" + r.loadout + "\"," +
                formatted("%.1f", r.firstBossClock) + "\n";
    }
    return text;
}

std::string CampaignReport::markdown() const {
    std::string text =
        "| run | level | tries | outcome | clock (s) | kills | stars | gold after | diamonds after | loadout | first boss (s) |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Record& r : records) {
        // Clocks are rounded to whole seconds here, where the CSV keeps a tenth. The first boss
        // column stays empty outside survive mode.
        text += "| " + std::to_string(r.run + 1) + " | " + levelName(r) + " | " + std::to_string(r.tries) + " | " +
                r.outcome + " | " + formatted("%.0f", r.clock) + " | " + std::to_string(r.kills) + " | " +
                std::to_string(r.stars) + " | " + std::to_string(r.gold) + " | " + std::to_string(r.diamonds) +
                " | " + r.loadout + " | " +
                (r.mode == CampaignSimulator::kModeSurvive ? formatted("%.0f", r.firstBossClock) : "") + " |\n";
    }
    return text;
}

bool CampaignReport::writeChart(const std::string& path) const {
    // At least one column, so a chart without records is still 2 * 20 + 14 = 54 pixels wide.
    const int columns = std::max<int>(1, records.size());
    PixelImage chart(2 * kMargin + columns * kColumnWidth, kChartHeight, kBackground);
    const int plotHeight = kChartHeight - 2 * kMargin;
    const int bottom = kChartHeight - kMargin;
    // Y grows downwards, so longer clocks give smaller values. On the 20-minute scale 240 s is a
    // fifth of the 360 pixel plot: 72 pixels up from the bottom at 380, so y is 308. Clocks over
    // the limit stop at the top edge.
    auto clockY = [&](float seconds) {
        return bottom - static_cast<int>(std::min(seconds, CampaignSimulator::kClockLimitSeconds) /
                                         CampaignSimulator::kClockLimitSeconds * plotHeight);
    };
    for (float guide : kGuideSeconds) chart.fillRect(kMargin, clockY(guide), columns * kColumnWidth, 1, kGuide);
    // Starts at 1 so that the division below also works when no record holds gold.
    int mostGold = 1;
    for (const Record& r : records) mostGold = std::max(mostGold, r.gold);
    // A negative lastX means there is no earlier point to draw from; real points start at x = 27.
    int lastX = -1, lastY = 0;
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        const Record& r = records[i];
        const int left = kMargin + i * kColumnWidth;
        if (r.level == 1) chart.fillRect(left, kMargin, 1, plotHeight, kSeasonMark);
        const int top = clockY(r.clock);
        // Two pixels stay free on either side, which parts the bars and keeps the season mark at
        // the column's left edge visible.
        chart.fillRect(left + 2, top, kColumnWidth - 4, bottom - top, r.won() ? kWonBar : kLostBar);
        const int x = left + kColumnWidth / 2;
        // The cast avoids integer division, which would put every amount below the largest at the
        // bottom. With 500 of at most 2000 gold the point lies 90 pixels up, at y = 290. The bar
        // is drawn before the line, so the line stays on top.
        const int y = bottom - static_cast<int>(double(r.gold) / mostGold * plotHeight);
        if (lastX >= 0) chart.drawLine(lastX, lastY, x, y, kGoldLine, 3);
        lastX = x;
        lastY = y;
    }
    chart.fillRect(kMargin, bottom, columns * kColumnWidth, 1, kSeasonMark);
    return chart.savePng(path);
}

std::string CampaignReport::summaryLine() const {
    return options.mode == CampaignSimulator::kModeSurvive ? surviveSummaryLine() : levelsSummaryLine();
}

std::string CampaignReport::surviveSummaryLine() const {
    std::vector<float> bossClocks;
    int stillRunning = 0;
    const Record* first = nullptr;
    for (const Record& r : records) {
        if (r.mode != CampaignSimulator::kModeSurvive) continue;
        if (first == nullptr) first = &r;
        stillRunning += r.outcome == "running";
        // A clock of 0 or less counts as no boss met. It is left out here, so it does not pull the
        // least and median down.
        if (r.firstBossClock > 0) bossClocks.push_back(r.firstBossClock);
    }
    std::string line = "survive seed " + std::to_string(options.seed) + " runs " + std::to_string(options.runs) +
                       ": first boss met in " + std::to_string(bossClocks.size()) + "/" +
                       std::to_string(options.runs);
    // An empty list has no smallest or largest element to read, so this part is left out. Clocks
    // of 300, 420 and 360 give "at 300/360/420 s".
    if (!bossClocks.empty())
        line += ", at " + formatted("%.0f", *std::min_element(bossClocks.begin(), bossClocks.end())) + "/" +
                formatted("%.0f", median(bossClocks)) + "/" +
                formatted("%.0f", *std::max_element(bossClocks.begin(), bossClocks.end())) + " s (least/median/most)";
    line += ", hero still standing at " + formatted("%.0f", CampaignSimulator::kSurviveClockLimitSeconds / 60) +
            " minutes in " + std::to_string(stillRunning) + "/" + std::to_string(options.runs);
    if (first != nullptr) line += ", with " + first->loadout;
    return line;
}

std::string CampaignReport::levelsSummaryLine() const {
    std::vector<const Record*> asked;
    for (const Record& r : records)
        if (r.mode == options.mode) asked.push_back(&r);
    int won = 0, firstTry = 0, tries = 0, star3 = 0;
    const Record* longest = nullptr;
    std::map<int, std::vector<float>> winningClocks;
    for (const Record* r : asked) {
        // Tries of lost levels count as well; the figures after the next line cover won levels
        // alone.
        tries += r->tries;
        if (!r->won()) continue;
        ++won;
        firstTry += r->tries == 1;
        star3 += r->stars == 3;
        winningClocks[r->season].push_back(r->clock);
        // On equal clocks the earlier record stays.
        if (longest == nullptr || r->clock > longest->clock) longest = r;
    }
    // Counts the levels asked for, not the records present, so a missing record lowers the won
    // share just as a loss does.
    const int expected = options.runs * options.seasons * CampaignSimulator::kLevelsPerSeason;
    std::string line = std::string(options.mode == 2 ? "expert" : "campaign") + " seed " +
                       std::to_string(options.seed) + " runs " + std::to_string(options.runs) + ": won " +
                       std::to_string(won) + "/" + std::to_string(expected) + ", first try " +
                       std::to_string(firstTry) + ", tries " + std::to_string(tries) + ", median win clock by season";
    // A season without a win gets an empty list from the map and shows as 0, which keeps the
    // positions in line with the seasons: "310/0/455".
    for (int season = 1; season <= options.seasons; ++season)
        line += std::string(season == 1 ? " " : "/") + formatted("%.0f", median(winningClocks[season]));
    line += " s";
    if (longest != nullptr) line += ", longest " + formatted("%.0f", longest->clock) + " s (" + levelName(*longest) + ")";
    line += ", 3 stars " + std::to_string(star3) + "/" + std::to_string(won);
    // Looks through the records of every mode, not just those asked for. The last one of run 0
    // holds the gold, diamonds and loadout that run ended with.
    const Record* lastOfFirstRun = nullptr;
    for (const Record& r : records)
        if (r.run == 0) lastOfFirstRun = &r;
    if (lastOfFirstRun != nullptr)
        line += ", ends with " + std::to_string(lastOfFirstRun->gold) + " gold " +
                std::to_string(lastOfFirstRun->diamonds) + " diamonds, " + lastOfFirstRun->loadout;
    return line;
}
