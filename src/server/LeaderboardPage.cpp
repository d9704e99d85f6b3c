/*
 * Builds the leaderboard page as one string. render() starts with the fixed head, appends a
 * section from table() for each of three periods and closes the document. Each section reads the
 * store anew, so a request costs three board queries. Names come from players and go through
 * escapeHtml() before they enter the page.
 */
#include "server/LeaderboardPage.h"

#include "server/GameService.h"

namespace {

// Leaves body and main open; render() appends the closing tags after the sections.
const char* const kHead = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Hordefire leaderboard</title>
<style>
body { margin: 0; background: #1b1d22; color: #eee; font: 18px/1.4 "DejaVu Sans", sans-serif; }
main { max-width: 40rem; margin: 0 auto; padding: 1rem; }
h1 { color: #ff8a3d; font-size: 1.8rem; margin: 0.5rem 0 1rem; }
h2 { font-size: 1.2rem; margin: 1.5rem 0 0.5rem; color: #ffd27a; }
table { width: 100%; border-collapse: collapse; background: #262a31; }
th, td { padding: 0.4rem 0.6rem; text-align: left; }
th { background: #343a44; font-size: 0.9rem; }
tr:nth-child(even) td { background: #2d323a; }
td.rank, td.score { text-align: right; font-variant-numeric: tabular-nums; }
td.name { overflow-wrap: anywhere; }
p.empty { color: #999; }
</style></head><body><main>
<h1>Hordefire survive leaderboard</h1>
)";

}  // namespace

// Works in one pass, so the ampersands it inserts are not escaped again. Bytes of multi-byte UTF-8
// characters are all 0x80 or above and pass through unchanged.
std::string LeaderboardPage::escapeHtml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped.push_back(c);
        }
    }
    return escaped;
}

std::string LeaderboardPage::table(const std::string& title, const std::string& period) {
    // Only view.top is used here; the device and the second period merely fill the parameters, and
    // the standings are ignored.
    GameStore::BoardView view = store_.board(GameService::kTopId, period, period, "", kRows);
    std::string html = "<section><h2>" + escapeHtml(title) + "</h2>\n";
    if (view.top.empty()) return html + "<p class=\"empty\">No scores yet.</p></section>\n";
    html += "<table><tr><th>#</th><th>Name</th><th>Score</th></tr>\n";
    // Rank and score are integers and need no escaping, unlike the name.
    for (const GameStore::RankedScore& entry : view.top)
        html += "<tr><td class=\"rank\">" + std::to_string(entry.rank) + "</td><td class=\"name\">" +
                escapeHtml(entry.name) + "</td><td class=\"score\">" + std::to_string(entry.value) + "</td></tr>\n";
    return html + "</table></section>\n";
}

ServiceAnswer LeaderboardPage::render() {
    std::string today = clock_.today();
    // Turns "YYYYMMDD" into "YYYY-MM-DD" by position, so it relies on the clock's eight-character
    // form.
    std::string shownDay = today.substr(0, 4) + "-" + today.substr(4, 2) + "-" + today.substr(6, 2);
    std::string html = kHead;
    // The heading and the query use the same stored day, so they agree even when midnight passes
    // in between.
    html += table("Today (" + shownDay + ")", today);
    html += table("Yesterday", clock_.yesterday());
    html += table("All time", GameStore::kTotalPeriod);
    html += "</main></body></html>\n";
    return {200, html, "text/html; charset=utf-8"};
}
