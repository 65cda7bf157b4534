#pragma once

#include <QString>

namespace pistora::test {

// Gives this test process a home, config, data and documents folder of its own, so test cases
// that CTest runs side by side never share a settings file, a data folder or a key. Call before
// the application object exists; the folder goes away with RemoveTestHome.
void UseOwnTestHome();
void RemoveTestHome();

} // namespace pistora::test
