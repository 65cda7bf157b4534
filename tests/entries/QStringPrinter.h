#pragma once

// Lets a failed comparison of texts show the texts rather than their bytes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
