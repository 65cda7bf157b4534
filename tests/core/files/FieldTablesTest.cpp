// Every row of every section table of the race file and the defaults file, one at a time: a value
// written by the row is read back into the field it came from. A field that is written but never
// read, or read into another field, comes back empty or wrong and shows here. Rows that are only
// ever written are named, each for its reason, so that a new one is a decision and no oversight.

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Secrets.h"
#include "core/files/DefaultsFile.h"
#include "core/files/RaceFile.h"
#include "core/model/ProxySettings.h"
#include "core/model/TimingLogData.h"
#include "core/ports/WindowState.h"
#include "support/DefaultsSamples.h"
#include "support/RaceSamples.h"
#include "support/ScriptedPrompts.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pistora;

namespace {

class FieldTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetSecretKeyFile(dir.filePath(QStringLiteral("secret.key")));
        test::ResetProgramGlobals();
    }
    void TearDown() override
    {
        test::ResetProgramGlobals();
        SetErrorTraceOn(false);
        SetSecretKeyFile(QString());
    }

    QTemporaryDir dir;
    test::ScriptedPrompts prompts;
};

template <typename Record>
QString RowName(const FieldRow<Record> &row)
{
    if (row.Tag)
        return QString(row.TagText());
    QStringList members;
    for (int k = 0; k < row.MemberCount; ++k)
        members << QString(row.Members[k].TagText());
    return members.isEmpty() ? QStringLiteral("(inline)") : members.join(QLatin1Char('+'));
}

template <typename Record>
QString RowText(const FieldRow<Record> &row, const Record &record, QChar mode)
{
    XmlWriter out(mode);
    WriteRow(out, row, record, 3);
    return out.Text();
}

// A sealed value is sealed afresh each time; it compares by its presence.
QString WithoutSealedValues(QString text)
{
    static const QRegularExpression sealed(QStringLiteral("PSX1:[A-Za-z0-9+/=_-]*"));
    return text.replace(sealed, QStringLiteral("PSX1:(sealed)"));
}

// One section table: `fill` puts the sample into a record and into the window settings its rows
// reach, `clear` empties both.
template <typename Record>
void ExpectEveryRowReadBack(const FieldTable<Record> &table, const std::function<void(Record &)> &fill,
                            const std::function<void(Record &)> &clear, const QStringList &writtenOnly)
{
    QStringList foundWrittenOnly;
    for (const FieldRow<Record> &row : table.Rows()) {
        const QString name = RowName(row);
        SCOPED_TRACE(name.toStdString());
        if (!row.Write && !row.Members)
            continue; // read only: a form of older files, which the hand-written files test
        if (row.Tag && !row.Read && !row.Members) {
            foundWrittenOnly << name;
            continue;
        }
        const QChar mode = row.In == WrittenIn::PacketOnly ? XmlPacketMode : XmlFileMode;

        auto empty = std::make_unique<Record>();
        clear(*empty);
        const QString emptyText = RowText(row, *empty, mode);
        auto sample = std::make_unique<Record>();
        clear(*sample);
        fill(*sample);
        const QString written = RowText(row, *sample, mode);
        ASSERT_NE(written, emptyText) << "the sample leaves this row at its empty value";
        ASSERT_EQ(mode, XmlFileMode) << "a row written to packets only is read from none";

        auto back = std::make_unique<Record>();
        clear(*back);
        XmlReader in = XmlReader::FromText(written + QStringLiteral("</Section>\r\n"));
        ReadSection(in, table, *back, u"Section");
        EXPECT_EQ(in.Failures(), 0);
        EXPECT_EQ(ErrorTrace(), QString());
        EXPECT_EQ(WithoutSealedValues(RowText(row, *back, mode)).toStdString(), WithoutSealedValues(written).toStdString());
        ClearErrorTrace();
    }
    EXPECT_EQ(foundWrittenOnly.join(QLatin1String(", ")).toStdString(), writtenOnly.join(QLatin1String(", ")).toStdString());
}

// A half with every section filled, kept for the whole run (a half is large).
const SexType &SampleHalf()
{
    static const std::unique_ptr<SexType> half = [] {
        auto sex = std::make_unique<SexType>();
        test::FillSampleHalf(*sex, 1, 2, 1);
        sex->NonComp.RTData.RTPassword = QStringLiteral("pw");
        // A password of its own: the sealed form of a password is remembered for the process,
        // and each test seals under a key of its own.
        sex->NonComp.FISLiveData.FISLivePassword = QStringLiteral("rows-fis");
        return sex;
    }();
    return *half;
}

template <typename Record>
std::function<void(Record &)> Clears()
{
    return [](Record &record) {
        record = Record();
        test::ResetProgramGlobals();
    };
}

} // namespace

TEST_F(FieldTablesTest, EveryHeaderRowReadsBack)
{
    ExpectEveryRowReadBack<HeaderDataType>(
        HeaderFields(),
        [](HeaderDataType &h) {
            test::FillSampleHeader(h, 1);
            Race.USCSAVideoOutput = true;
        },
        Clears<HeaderDataType>(),
        // For the companion program; the reader derives them from the sport and event.
        {QStringLiteral("HalfP"), QStringLiteral("SlopeS"), QStringLiteral("BigAir"), QStringLiteral("BoarderX")});
}

TEST_F(FieldTablesTest, EveryRowOfTheOtherSectionsOfAHalfReadsBack)
{
    ExpectEveryRowReadBack<OfficialsDataType>(
        OfficialsFields(), [](OfficialsDataType &o) { test::FillSampleOfficials(o, 1); }, Clears<OfficialsDataType>(), {});
    ExpectEveryRowReadBack<RunDataType>(
        RunDataFields(), [](RunDataType &run) { run = SampleHalf().NonComp.RunData[2]; }, Clears<RunDataType>(), {});
    ExpectEveryRowReadBack<FFactorsDataType>(
        FFactorsFields(), [](FFactorsDataType &f) { test::FillSampleFactors(f); }, Clears<FFactorsDataType>(), {});
    ExpectEveryRowReadBack<RTDataType>(
        RTDataFields(), [](RTDataType &rt) { rt = SampleHalf().NonComp.RTData; }, Clears<RTDataType>(), {});
    ExpectEveryRowReadBack<FISLiveDataType>(
        FISLiveDataFields(), [](FISLiveDataType &f) { f = SampleHalf().NonComp.FISLiveData; },
        Clears<FISLiveDataType>(), {});
    ExpectEveryRowReadBack<NotesType>(
        NotesFields(), [](NotesType &notes) { notes = SampleHalf().NonComp.Notes; }, Clears<NotesType>(), {});
    ExpectEveryRowReadBack<EETDataType>(
        EETDataFields(), [](EETDataType &eet) { eet = SampleHalf().NonComp.EETData[1]; }, Clears<EETDataType>(), {});
}

TEST_F(FieldTablesTest, EveryRowOfACompetitorAndItsRunsReadsBack)
{
    const CompetitorType &c = SampleHalf().Comp[2];
    ExpectEveryRowReadBack<CompetitorType>(
        CompetitorFields(), [&](CompetitorType &record) { record = c; }, Clears<CompetitorType>(), {});
    ExpectEveryRowReadBack<TimeType>(
        TimeFields(), [&](TimeType &run) { run = c.Time[2]; }, Clears<TimeType>(), {});
    ExpectEveryRowReadBack<HalfPipeScoresType>(
        HalfPRoundFields(), [&](HalfPipeScoresType &round) { round = c.HalfPRound[3]; }, Clears<HalfPipeScoresType>(), {});
    ExpectEveryRowReadBack<JudgedRunType>(
        JudgedRunFields(), [&](JudgedRunType &run) { run = c.HalfPRound[2].Run[3]; }, Clears<JudgedRunType>(), {});
    ExpectEveryRowReadBack<BXScoresType>(
        BXRoundFields(), [&](BXScoresType &round) { round = c.BXRound[4]; }, Clears<BXScoresType>(), {});
}

TEST_F(FieldTablesTest, EveryRowOfTheKeypadLogReadsBack)
{
    KeyPadLogType sample;
    sample.Rows = {
        KeyPadLogRowType{"3/5/2023 10:01:02 am", "1", "   Head", "12", "8.5", "Late"},
        KeyPadLogRowType{"3/5/2023 10:01:03 am", "3", "B", "13", "", "Invalid device number"},
    };
    sample.PosInGrid = 2;
    ExpectEveryRowReadBack<KeyPadLogType>(
        KeyPadLogFields(), [&](KeyPadLogType &log) { log = sample; }, Clears<KeyPadLogType>(), {});
    ExpectEveryRowReadBack<KeyPadLogRowType>(
        KeyPadLogRowFields(), [&](KeyPadLogRowType &row) { row = sample.Rows[0]; }, Clears<KeyPadLogRowType>(), {});
}

TEST_F(FieldTablesTest, EveryRowOfTheDefaultsSectionsReadsBack)
{
    // The sample settings, with the window settings they come with.
    const auto sampled = [](const auto &pick) {
        return [pick](auto &record) {
            test::FillSampleDefaults();
            record = pick(ProgramDefaults);
        };
    };
    ExpectEveryRowReadBack<OptionsType>(
        OptionsFields(), sampled([](const DefaultsType &d) { return d.Options; }), Clears<OptionsType>(), {});
    ExpectEveryRowReadBack<ClassItemType>(
        ClassItemFields(), sampled([](const DefaultsType &d) { return d.ClassData.ClassItem[4]; }),
        Clears<ClassItemType>(), {});
    ExpectEveryRowReadBack<ClassDataType>(
        ClassDataFields(), sampled([](const DefaultsType &d) { return d.ClassData; }), Clears<ClassDataType>(), {});
    ExpectEveryRowReadBack<ClassDataType>(
        MastersClassDataFields(), sampled([](const DefaultsType &d) { return d.MastersClassData; }),
        Clears<ClassDataType>(), {});
    ExpectEveryRowReadBack<TimingDataType>(
        TimingDataFields(), sampled([](const DefaultsType &d) { return d.TimingData; }), Clears<TimingDataType>(), {});
    ExpectEveryRowReadBack<ImportType>(
        ImportOptionsFields(), sampled([](const DefaultsType &) { return ImportSettings; }), Clears<ImportType>(), {});
    ExpectEveryRowReadBack<ExportType>(
        ExportOptionsFields(), sampled([](const DefaultsType &) { return ExportSettings; }), Clears<ExportType>(), {});
    ExpectEveryRowReadBack<DefaultsType>(
        DefaultsFields(), sampled([](const DefaultsType &d) { return d; }), Clears<DefaultsType>(),
        // Read by the document reader, which takes it as the first element only.
        {QStringLiteral("DefaultsForm")});
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(QLatin1Char('|')).toStdString();
}

// The rows a table has for older files only are read, never written.
TEST_F(FieldTablesTest, TheFormsOfOlderFilesAreReadOnly)
{
    const auto readOnly = [](const auto &table) {
        QStringList tags;
        for (const auto &row : table.Rows())
            if (row.Tag && !row.Write && row.Read)
                tags << QString(row.TagText());
        return tags.join(QLatin1String(", ")).toStdString();
    };
    EXPECT_EQ(readOnly(TimeFields()), "Start, Finish, Interval, StartOfSpeed, EndOfSpeed");
    EXPECT_EQ(readOnly(OptionsFields()), "Proxy, ProxyPassword");
    EXPECT_EQ(readOnly(TimingDataFields()), "NumIntervals");
    EXPECT_EQ(readOnly(ClassDataFields()), "MastersMinAge");
    EXPECT_EQ(readOnly(DefaultsFields()), "ReportGraphics");
    EXPECT_EQ(readOnly(HeaderFields()), "");
    EXPECT_EQ(readOnly(CompetitorFields()), "");
}
