#pragma once

// What the graphic start lists of both runs share on para events: a heading row for each para
// category (the sex and the category, after an empty row from the second category on) and a
// guide row below each vision-impaired competitor, each in a row style of its own.

namespace pistora {

struct CompetitorType;

// Row style 2 (the category heading: one wide bold column) and 3 (the guide: one plain column);
// their other columns lie outside the table.
void StoreParaRowStyles();
// Before the competitor's row: the heading of its para category when it is the first of the list
// or its category differs from `lastCategory` (which it then becomes).
void AddParaCategoryHeading(const CompetitorType &competitor, bool first, int &lastCategory);
// After the competitor's row: "Guide: " and the guide of a vision-impaired competitor.
void AddParaGuideRow(const CompetitorType &competitor);

} // namespace pistora
