#include "vendor-interfaces/TimyUsb.h"

namespace pistora {

namespace {

AbsentTimyUsbControl absentControl;
TimyUsbControl *controlInForce = nullptr;

} // namespace

TimyUsbEvents::~TimyUsbEvents() = default;
TimyUsbControl::~TimyUsbControl() = default;

TimyUsbControl &TheTimyUsbControl()
{
    return controlInForce ? *controlInForce : absentControl;
}

void InstallTimyUsbControl(TimyUsbControl *control)
{
    controlInForce = control;
}

} // namespace pistora
