#pragma once

// The last-used settings of the competitor import and export, kept in the defaults file
// (sections "ImportOptions" and "ExportOptions").

#include <QStringList>
#include <QtGlobal>

namespace pistora {

struct ImportType {
    qint32 Delimiter = 0;
    qint32 LinesToIgnore = 0;
    qint32 OverwriteMethod = 0;
    qint32 Overwrite = 0;
    QStringList ColumnUse;
    bool UTF8 = false;
    bool operator==(const ImportType &) const = default;
};

struct ExportType {
    qint32 Delimiter = 0;
    bool QuotedTextFields = false;
    bool IncludeHeaderLine = false;
    qint32 TimeFormat = 0;
    QStringList ExportColumn;
    bool ExportUTF8 = false;
    bool operator==(const ExportType &) const = default;
};

inline ImportType ImportSettings;
inline ExportType ExportSettings;

} // namespace pistora
