/*
 * Keeps one pointer to a main view it doesn't own and lends a plain MainView while none is
 * installed.
 */
#include "MainView.h"

namespace pistora {

MainView::~MainView() = default;

namespace {

MainView *&installed()
{
    static MainView *view = nullptr;
    return view;
}

} // namespace

MainView &TheMainView()
{
    static MainView silent;
    MainView *v = installed();
    return v ? *v : silent;
}

void InstallMainView(MainView *view)
{
    installed() = view;
}

} // namespace pistora
