#pragma once

#include <string>
#include <vector>

#include "startup/CampaignSimulator.h"

// The campaign simulator's results as the files it writes ("campaign.csv", "campaign.md" and the
// chart "campaign.png": battle clock as bars, gold after each level as a line, by level in playing
// order) and its one summary line.
class CampaignReport {
public:
    using Records = std::vector<CampaignSimulator::LevelRecord>;

    CampaignReport(Records records, CampaignSimulator::Options options)
        : records(std::move(records)), options(std::move(options)) {}

    // False (with a line on stderr) when a file cannot be written.
    bool write() const;

    std::string csv() const;
    std::string markdown() const;
    bool writeChart(const std::string& path) const;

    // The levels of the asked mode: won of played, won at the first try, tries, the median winning
    // clock of each season, the longest winning clock, three-star times met, and what the first run
    // ended with. Survive: how many battles met their first boss, when (least, median, most), the
    // median battle clock and the loadout.
    std::string summaryLine() const;

private:
    std::string levelsSummaryLine() const;
    std::string surviveSummaryLine() const;

    Records records;
    CampaignSimulator::Options options;
};
