#pragma once

// What the race core asks of the link with the Vola timing program's event databases. The link
// installs itself; until then every call does nothing, so a race file of that program's folder
// still opens and saves as an ordinary race.

namespace pistora {

class VolaLink {
public:
    virtual ~VolaLink();
    // After a race file of an event was read: take the event database's parameters, competitors
    // and times into the open race.
    virtual void OpenVolaEvent() {}
    // At each save of the race file of an event: write the changed run results of both halves back.
    virtual void Vola2SaveTimes() {}
};

// The link in force; installing nullptr restores the one that does nothing. The caller keeps
// ownership.
VolaLink &TheVolaLink();
void InstallVolaLink(VolaLink *link);

} // namespace pistora
