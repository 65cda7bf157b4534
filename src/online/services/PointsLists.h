#pragma once

// Loading the national points list (USSAList), the FIS points list (FISList) and the officials
// list (OfficialsList) of the current half from the files its list choices name, in the points-list
// folder of its sport. The layouts are in PointsListLayouts.h, the look-ups in core/results/PointsListLookups.h.

#include "core/model/RaceData.h"

#include <QString>

namespace pistora {

// The files a half's lists come from: folders and names as its F-factors choose them ("none"
// when there is no list). `sex` is 1 men or 2 women.
struct ListFilesType {
    QString Folder;          // the points-list folder of the sport
    QString National;        // the national file name
    QString FIS;             // the FIS file name (the para list on a para race)
    QString OfficialsFolder; // without a trailing "Masters" or "Snowboard"
    QString Officials;
};
ListFilesType ListFilesFor(const NonCompType &half, int sex);

// The national list file name of the current half: "PEOPLE.TXT" on freeski races, "none" when
// there is none.
QString NationalListFileName();

// What a load found: whether a file was read, and on a freeski race the caption of the freeski
// list label ("USSA Current List (used automatically): " and the list's date), empty otherwise.
struct ListLoadResultType {
    bool FileRead = false;
    QString FreeskiCaption;
};

// Each empties its list, then reads the current half's file when there is one: "Loading
// Officials", "Loading USSA List" or "Loading FIS List" shows in the first status panel meanwhile.
// A missing file or "none" leaves the list empty without a message; a file that cannot be read
// gets an error box, and what was read stays.
ListLoadResultType LoadOfficialsList(OfficialsListType &list = OfficialsList);
ListLoadResultType LoadUSSAList(USSAListType &list = USSAList);
ListLoadResultType LoadFISList(FISListType &list = FISList);

// Every entry emptied, the count 0.
void ClearUSSAList(USSAListType &list);
void ClearFISList(FISListType &list);
void ClearOfficialsList(OfficialsListType &list);

} // namespace pistora
