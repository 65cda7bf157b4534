/*
 * Keeps the installed pointer and the do-nothing fallback in function-local statics, so both are
 * ready even when called during static initialization.
 */
#include "core/ports/VolaLink.h"

namespace pistora {

namespace {

VolaLink &NoLink()
{
    static VolaLink link;
    return link;
}

VolaLink *&Installed()
{
    static VolaLink *link = nullptr;
    return link;
}

} // namespace

VolaLink::~VolaLink() = default;

VolaLink &TheVolaLink()
{
    return Installed() ? *Installed() : NoLink();
}

void InstallVolaLink(VolaLink *link)
{
    Installed() = link;
}

} // namespace pistora
