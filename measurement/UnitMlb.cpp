/*
 * Loads, saves and converts measurement projects stored as INI-style keys in sections. ReadProject
 * checks the keys into a TProjectData record: unreadable or impossible values make it fail, and
 * records missing from a cut file are noted. WriteProject writes a record back under the same
 * keys, and CaptureProject and ApplyProject move a record to and from the live TData.
 * ConvertOldFormatLines turns the older line-by-line layout into these keys and keeps the result
 * only if ReadProject accepts it. TMlb holds the file name and its keys: Open or Create comes
 * first, then ConvertOldFormat and Flush work on that state until Close.
 */
#include "measurement/UnitMlb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include <QFile>
#include <QFileInfo>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitPalette.h"
#include "common/UnitText.h"
#include "measurement/UnitData.h"

namespace mlb {

namespace {

// Section names of the project file; every key below is read and written in one of these.
const QString kMain = QStringLiteral("Main");
const QString kData = QStringLiteral("Data");
const QString kVideo = QStringLiteral("Video");
const QString kMontage = QStringLiteral("Montage");
const QString kKalibrace = QStringLiteral("Kalibrace");
const QString kFormules = QStringLiteral("Formules");
const QString kRecord = QStringLiteral("Record");
// Not sections: these suffixes are joined into key names, so a store field exists once for each
// store, e.g. MarksIsAllDrawn_Grid and MarksIsAllDrawn_Layer.
const char* const kGrid = "Grid";
const char* const kLayer = "Layer";

// Largest number of points per frame a project may declare.
constexpr int kMaxMarksPerFrame = 10000;

// Keys are ASCII: composed in a buffer and converted once.
class KeyBuf {
 public:
  // Copies characters until the string ends or the 96-byte buffer is full; anything beyond that is
  // dropped, so a key never runs past the buffer.
  KeyBuf& Add(const char* s) {
    while (*s && n_ < sizeof buf_) buf_[n_++] = *s++;
    return *this;
  }
  // Appends the decimal digits of i with std::to_chars and sets the length to the end of what was
  // written.
  KeyBuf& Add(int i) {
    n_ = static_cast<std::size_t>(std::to_chars(buf_ + n_, buf_ + sizeof buf_, i).ptr - buf_);
    return *this;
  }
  // Latin-1 conversion is exact here because every key built is ASCII.
  QString Str() const { return QString::fromLatin1(buf_, static_cast<qsizetype>(n_)); }

 private:
  char buf_[96];
  std::size_t n_ = 0;
};

// K joins with underscores, so K("MarkXCoordinate", "Grid", 3, 1) gives MarkXCoordinate_Grid_3_1;
// Ki joins without a separator, so Ki("MarkColor_", 2) gives MarkColor_2; Kb takes the name as it
// is.
QString K(const char* base, const char* suffix) {
  return KeyBuf().Add(base).Add("_").Add(suffix).Str();
}
QString K(const char* base, const char* suffix, int i) {
  return KeyBuf().Add(base).Add("_").Add(suffix).Add("_").Add(i).Str();
}
QString K(const char* base, const char* suffix, int i, int j) {
  return KeyBuf().Add(base).Add("_").Add(suffix).Add("_").Add(i).Add("_").Add(j).Str();
}
QString Ki(const char* base, int i) {
  return KeyBuf().Add(base).Add(i).Str();
}
QString Kb(const char* base) {
  return QLatin1String(base);
}

// What a cut or incomplete file lacks, by kind of record.
enum TMissingKind {
  mkNames,
  mkFrames,
  mkMarks,
  mkOrigins,
  mkMontage,
  mkFormulas,
  mkConstants,
  // Number of kinds above; it sizes Reader::missing and the table of noun forms in IncompleteText.
  mkKinds
};

// Reads the keys of one project, failing on the first unreadable value, and
// counting the records a stated count promises but the file does not hold.
class Reader {
 public:
  // Holds a reference to the INI data, which must outlive the reader.
  explicit Reader(const TIniFile& ini) : ini_(ini) {}
  // ok turns false at the first failure and never turns back; why keeps that first reason.
  bool ok = true;
  QString why;
  // Per kind, how many records a stated count promised but the file lacks; a non-zero entry makes
  // the load incomplete, not failed.
  std::array<long long, mkKinds> missing{};
  // Set by ReadProject when the file ends before its last expected key.
  bool endMissing = false;

  bool Has(const QString& section, const QString& key) const {
    return ini_.ValueExists(section, key);
  }

  // Only the first reason is kept, so later errors that follow from it do not hide it.
  void Fail(const QString& reason) {
    if (ok) why = reason;
    ok = false;
  }
  int Int(const QString& section, const QString& key, int def) const {
    return ini_.ReadInteger(section, key, def);
  }
  bool Bool(const QString& section, const QString& key, bool def) const {
    return ini_.ReadBool(section, key, def);
  }
  QString Str(const QString& section, const QString& key) const {
    return ini_.ReadString(section, key, QString());
  }
  // A real that is present must be a number; a missing one gives the default.
  double Real(const QString& section, const QString& key, double def) {
    const QString text = ini_.ReadString(section, key, QString());
    // An empty value whose key exists is not treated as missing: it is parsed like any other text
    // instead of taking the default.
    if (text.isEmpty() && !ini_.ValueExists(section, key)) return def;  // missing
    double v = def;
    // The value is returned even after a failure; callers must check ok.
    if (!TryParseFloat(text, v)) Fail(Tr("nečitelné číslo v klíči %1: %2").arg(key, text));
    return v;
  }
  // A list count: never negative, never more entries than the section has keys.
  int Count(const QString& section, const QString& key, int def, int perEntry = 1) {
    // Example: a section with 10 keys accepts n = 5 at 2 per entry (10 ≤ 11) and fails n = 6 (12 >
    // 11). Once any failure has occurred, 0 is returned, so loops over the count do not run.
    const int n = Int(section, key, def);
    const long long keys = ini_.KeyCount(section);
    if (n < 0 || static_cast<long long>(n) * perEntry > keys + 1)
      Fail(Tr("nemožný počet %1 v klíči %2").arg(n).arg(key));
    return ok ? n : 0;
  }
  // A list count that the entries found may fall short of (a cut file): the
  // list is read up to the first entry that is not there. Never negative.
  int Stated(const QString& section, const QString& key, int def) {
    // Unlike Count, a large n passes here; the loops using it stop at the first absent entry and
    // add the shortfall to missing.
    const int n = Int(section, key, def);
    if (n < 0) Fail(Tr("nemožný počet %1 v klíči %2").arg(n).arg(key));
    return ok ? n : 0;
  }
  // Room for a stated count, no more than the section can hold.
  std::size_t Room(const QString& section, int n, int perEntry) const {
    // Example: n = 1000000 with 30 keys at 3 per entry gives 11, so a huge stated count cannot
    // reserve or loop beyond what the section backs. A perEntry below 1 counts as 1.
    return static_cast<std::size_t>(
        std::min<long long>(n, ini_.KeyCount(section) / std::max(1, perEntry) + 1));
  }

 private:
  const TIniFile& ini_;
};

// Reads one store's keys, all carrying suffix s, into st and replaces its names and containers.
// Containers are read in file order until one lacks its frame key or its mark-count key, and the
// remaining stated count is added to missing. A negative or repeated frame number fails the whole
// read. So does a mark whose order number lies outside 0..n-1 or repeats within its frame.
void ReadStore(Reader& r, const char* s, bool transparent, TStoreRecord& st) {
  st.marksNumberPosition = r.Int(kData, K("MarksNumberPosition", s), 1);
  // A position outside 0..2 falls back to 1 instead of failing.
  if (st.marksNumberPosition < 0 || st.marksNumberPosition > 2) st.marksNumberPosition = 1;
  st.marksIsAllDrawn = r.Bool(kData, K("MarksIsAllDrawn", s), true);
  st.marksNumberToDraw = r.Int(kData, K("MarksNumberToDraw", s), 1);
  st.currentMarkOrderNumber = r.Int(kData, K("CurrentMarkOrderNumber", s), 0);
  st.marksNumberPerFrame = r.Int(kData, K("MarksNumberPerFrame", s), 1);
  if (st.marksNumberPerFrame < 0 || st.marksNumberPerFrame > kMaxMarksPerFrame)
    r.Fail(Tr("nemožný počet bodů: %1").arg(st.marksNumberPerFrame));
  // Names stop at the first absent key; the names before it are kept and the rest are counted
  // missing.
  const int names = r.Stated(kData, K("SystemNamesNumber", s), 0);
  st.names.clear();
  for (int i = 0; i < names; ++i) {
    const QString key = K("SystemName", s, i);
    if (!r.Has(kData, key)) {
      r.missing[mkNames] += names - i;
      break;
    }
    st.names << r.Str(kData, key);
  }
  const int containers = r.Stated(kData, K("MarksContainersNumber", s), 0);
  // The transparent store always tracks one point.
  const int n = transparent ? 1 : st.marksNumberPerFrame;
  // Frame numbers seen so far in this store, used to catch a frame listed twice.
  std::set<int> frames;
  st.containers.clear();
  // Three keys per container is the least a container takes, so Room bounds the reserve by the
  // section's size.
  st.containers.reserve(r.Room(kData, containers, 3));
  for (int i = 0; i < containers && r.ok; ++i) {
    const QString frameKey = K("MarksContainerFrameNumber", s, i);
    const QString countKey = K("MarksContainerMarksNumber", s, i);
    if (!r.Has(kData, frameKey) || !r.Has(kData, countKey)) {
      r.missing[mkFrames] += containers - i;
      break;
    }
    TContainerRecord c;
    c.frameNumber = r.Int(kData, frameKey, 0);
    c.markNumber = r.Int(kData, K("MarksContainerMarkNumber", s, i), 0);
    if (c.frameNumber < 0 || !frames.insert(c.frameNumber).second)
      r.Fail(Tr("snímek %1 je v souboru uveden dvakrát nebo má záporné číslo").arg(c.frameNumber));
    // Read with Stated, not Count, so a cut file keeps its marks up to the first absent
    // coordinate.
    const int marks = r.Stated(kData, countKey, 0);
    // Order numbers seen in this frame only; the same order number may appear again in other
    // frames.
    std::set<int> orders;
    for (int j = 0; j < marks && r.ok; ++j) {
      const QString xKey = K("MarkXCoordinate", s, i, j), yKey = K("MarkYCoordinate", s, i, j);
      if (!r.Has(kData, xKey) || !r.Has(kData, yKey)) {
        r.missing[mkMarks] += marks - j;
        break;
      }
      TMarkRecord m;
      m.orderNumber = r.Int(kData, K("MarkOrderNumber", s, i, j), 0);
      m.position.x = r.Real(kData, xKey, 0);
      m.position.y = r.Real(kData, yKey, 0);
      // Example for a grid store with 3 marks per frame: orders 0, 1 and 2 pass, while 3 or a
      // second 1 fails. The transparent store allows only 0.
      if (m.orderNumber < 0 || m.orderNumber >= n || !orders.insert(m.orderNumber).second)
        r.Fail(Tr("značka %1 snímku %2 je mimo rozsah nebo je uvedena dvakrát")
                   .arg(m.orderNumber)
                   .arg(c.frameNumber));
      // After a failure the mark is still appended, but the loop then stops and ReadProject
      // discards the whole record.
      c.marks.push_back(m);
    }
    st.containers.push_back(std::move(c));
  }
}

// Writes the same keys ReadStore reads, taking every count from the size of its vector, so the
// stated counts match the entries written.
void WriteStore(TIniFile& ini, const char* s, const TStoreRecord& st) {
  // Upper estimate of the keys written below: seven fixed ones plus one spare, one per name, three
  // per container and three per mark. It is passed to Reserve before any write.
  int keys = 8 + static_cast<int>(st.names.size());
  for (const TContainerRecord& c : st.containers) keys += 3 + 3 * static_cast<int>(c.marks.size());
  ini.Reserve(kData, keys);
  ini.WriteInteger(kData, K("MarksNumberPosition", s), st.marksNumberPosition);
  ini.WriteBool(kData, K("MarksIsAllDrawn", s), st.marksIsAllDrawn);
  ini.WriteInteger(kData, K("MarksNumberToDraw", s), st.marksNumberToDraw);
  ini.WriteInteger(kData, K("CurrentMarkOrderNumber", s), st.currentMarkOrderNumber);
  ini.WriteInteger(kData, K("MarksNumberPerFrame", s), st.marksNumberPerFrame);
  ini.WriteInteger(kData, K("SystemNamesNumber", s), static_cast<int>(st.names.size()));
  for (int i = 0; i < st.names.size(); ++i)
    ini.WriteString(kData, K("SystemName", s, i), st.names[i]);
  ini.WriteInteger(kData, K("MarksContainersNumber", s), static_cast<int>(st.containers.size()));
  for (std::size_t ii = 0; ii < st.containers.size(); ++ii) {
    const int i = static_cast<int>(ii);
    const TContainerRecord& c = st.containers[ii];
    ini.WriteInteger(kData, K("MarksContainerFrameNumber", s, i), c.frameNumber);
    ini.WriteInteger(kData, K("MarksContainerMarkNumber", s, i), c.markNumber);
    ini.WriteInteger(kData, K("MarksContainerMarksNumber", s, i), static_cast<int>(c.marks.size()));
    for (std::size_t jj = 0; jj < c.marks.size(); ++jj) {
      const int j = static_cast<int>(jj);
      ini.WriteInteger(kData, K("MarkOrderNumber", s, i, j), c.marks[jj].orderNumber);
      ini.WriteFloat(kData, K("MarkXCoordinate", s, i, j), c.marks[jj].position.x);
      ini.WriteFloat(kData, K("MarkYCoordinate", s, i, j), c.marks[jj].position.y);
    }
  }
}

// Indexed by scale kind 0..2; ScaleKey(1, "Length") gives ScaleHorizLength, the same key the
// old-format conversion writes.
const char* const kScaleKinds[3] = {"Scale", "ScaleHoriz", "ScaleVert"};

QString ScaleKey(int kind, const char* rest) {
  return QLatin1String(kScaleKinds[kind]) + QLatin1String(rest);
}

// The overlay stage as coded in the file: 0 dragging, 1 grab, 2 mark.
int EncodeStage(int stage) {
  // Inverse of the LayerStage switch in ReadProject: stage 0 is written as 1, stage 1 as 0, and
  // anything else as 2, so each of 0, 1 and 2 reads back as itself.
  return stage == 0 ? 1 : stage == 1 ? 0 : 2;
}

}  // namespace

// ---------------------------------------------------------------- reading

namespace {

// "2 vzorce", "1 konstanta", "5 značek": the count with the noun in the form
// Czech uses for it (1; 2 to 4; otherwise).
QString Counted(long long n, const char* one, const char* few, const char* many) {
  // n = 1 takes the first form, 2 to 4 the second, and 0 or 5 and up the third; so 3 gets the
  // second form and 12 the third.
  const char* form = n == 1 ? one : (n >= 2 && n <= 4) ? few : many;
  return Tr("%1 %2").arg(n).arg(Tr(form));
}

}  // namespace

// Builds one sentence naming every kind with a positive missing count, in enum order, followed by
// the end of the file when endMissing is set. It returns an empty string when nothing is missing.
QString IncompleteText(const std::array<long long, 7>& missing, bool endMissing) {
  // Rows follow TMissingKind and columns the three forms Counted chooses from; the entries are
  // only marked for translation here and are translated when Counted uses them.
  static const char* const forms[mkKinds][3] = {
      {QT_TRANSLATE_NOOP("Motilab", "název bodu"), QT_TRANSLATE_NOOP("Motilab", "názvy bodů"),
       QT_TRANSLATE_NOOP("Motilab", "názvů bodů")},
      {QT_TRANSLATE_NOOP("Motilab", "snímek se značkami"),
       QT_TRANSLATE_NOOP("Motilab", "snímky se značkami"),
       QT_TRANSLATE_NOOP("Motilab", "snímků se značkami")},
      {QT_TRANSLATE_NOOP("Motilab", "značka"), QT_TRANSLATE_NOOP("Motilab", "značky"),
       QT_TRANSLATE_NOOP("Motilab", "značek")},
      {QT_TRANSLATE_NOOP("Motilab", "poloha průsvitky"),
       QT_TRANSLATE_NOOP("Motilab", "polohy průsvitky"),
       QT_TRANSLATE_NOOP("Motilab", "poloh průsvitky")},
      {QT_TRANSLATE_NOOP("Motilab", "údaj střihu"), QT_TRANSLATE_NOOP("Motilab", "údaje střihu"),
       QT_TRANSLATE_NOOP("Motilab", "údajů střihu")},
      {QT_TRANSLATE_NOOP("Motilab", "vzorec"), QT_TRANSLATE_NOOP("Motilab", "vzorce"),
       QT_TRANSLATE_NOOP("Motilab", "vzorců")},
      {QT_TRANSLATE_NOOP("Motilab", "konstanta"), QT_TRANSLATE_NOOP("Motilab", "konstanty"),
       QT_TRANSLATE_NOOP("Motilab", "konstant")}};
  QStringList parts;
  for (int k = 0; k < mkKinds; ++k)
    if (missing[static_cast<std::size_t>(k)] > 0)
      parts << Counted(missing[static_cast<std::size_t>(k)], forms[k][0], forms[k][1], forms[k][2]);
  if (endMissing) parts << Tr("konec souboru");
  if (parts.isEmpty()) return QString();
  // The last part is joined to the others with the translated conjunction and the rest with
  // commas, so three parts give "A, B" plus "C" at the end; a single part is used alone.
  QString list = parts.takeLast();
  if (!parts.isEmpty()) list = Tr("%1 a %2").arg(parts.join(QStringLiteral(", ")), list);
  return Tr("Soubor projektu je neúplný: chybí %1.").arg(list);
}

// Reads everything into the local record d and moves it to out only on success, so out is
// untouched when false is returned, and why (if given) receives the first failure. Unreadable
// numbers, impossible counts and duplicate frames or marks fail the read. Lists that a cut file
// shortens are kept as far as they go and reported through d.incomplete.
bool ReadProject(const TIniFile& ini, TProjectData& out, QString* why) {
  Reader r(ini);
  TProjectData d;
  d.videoFileName = r.Str(kMain, Kb("VideoFileName"));

  // Checked separately so the reason reported is the absent key rather than the non-positive
  // default that Real would return.
  if (!ini.ValueExists(kData, Kb("RequiredDuration")))
    r.Fail(Tr("chybí interval mezi dvěma snímky"));
  d.requiredDuration = r.Real(kData, Kb("RequiredDuration"), 0);
  // Written as !(x > 0) so that zero, negatives and NaN are all rejected.
  if (r.ok && !(d.requiredDuration > 0)) r.Fail(Tr("interval mezi dvěma snímky není kladný"));
  d.framesNumberBetweenTwoMarks = r.Int(kData, Kb("FramesNumberBetweenTwoMarks"), 1);
  // Colours beyond those stored take the palette's: a short list is no loss.
  const int colours =
      static_cast<int>(r.Room(kData, r.Stated(kData, Kb("MarkColorsNumber"), 0), 1));
  // A colour missing from the file takes PaletteColor(i) as its default.
  for (int i = 0; i < colours; ++i)
    d.markColors.push_back(
        static_cast<TColor>(r.Int(kData, Ki("MarkColor_", i), static_cast<int>(PaletteColor(i)))));
  d.elementColor = static_cast<TColor>(r.Int(kData, Kb("ElementColor"), 65535));
  d.elementSize = std::clamp(r.Int(kData, Kb("ElementSize"), 0), 0, 2);

  d.gridDirectY = r.Bool(kData, K("DirectYAxisDirection", kGrid), true);
  d.gridDirectX = r.Bool(kData, K("DirectXAxisDirection", kGrid), true);
  d.gridOrigin.x = r.Real(kData, K("OrigineCurrentXCoordinate", kGrid), 0.5);
  d.gridOrigin.y = r.Real(kData, K("OrigineCurrentYCoordinate", kGrid), 0.5);
  // Any positive count is stored as 1; zero or negative is stored as 0.
  d.originePointsNumber = r.Int(kData, K("OriginePointsNumber", kGrid), 0) > 0 ? 1 : 0;
  d.xAxisAngle = r.Real(kData, K("XAxisAngle", kGrid), 0);
  d.yAxisAngle = r.Real(kData, K("YAxisAngle", kGrid), 0);

  d.layerDirectY = r.Bool(kData, K("DirectYAxisDirection", kLayer), true);
  d.layerDirectX = r.Bool(kData, K("DirectXAxisDirection", kLayer), true);
  d.layerOrigin.x = r.Real(kData, K("OrigineCurrentXCoordinate", kLayer), 0.5);
  d.layerOrigin.y = r.Real(kData, K("OrigineCurrentYCoordinate", kLayer), 0.5);
  // Decodes the file's stage, the inverse of EncodeStage: 0 becomes 1, 2 stays 2.
  switch (r.Int(kData, Kb("LayerStage"), 1)) {
    case 0:
      d.layerStage = 1;
      break;
    case 2:
      d.layerStage = 2;
      break;
    default:
      d.layerStage = 0;  // 1, and any other value: the stage after a reset
  }
  d.layerWidth = r.Real(kData, Kb("LayerWidth"), 0.5);
  d.layerHeight = r.Real(kData, Kb("LayerHeight"), 0.5);
  // Origins are read until the first one that lacks a coordinate; a missing frame number reads as
  // -1.
  const int origins = r.Stated(kData, K("OriginePositionsNumber", kLayer), 0);
  for (int i = 0; i < origins && r.ok; ++i) {
    if (!r.Has(kData, K("OrigineXCoordinate", kLayer, i)) ||
        !r.Has(kData, K("OrigineYCoordinate", kLayer, i))) {
      r.missing[mkOrigins] += origins - i;
      break;
    }
    TOriginRecord o;
    o.frameNumber = r.Int(kData, K("OrigineImageNumber", kLayer, i), -1);
    o.position.x = r.Real(kData, K("OrigineXCoordinate", kLayer, i), 0);
    o.position.y = r.Real(kData, K("OrigineYCoordinate", kLayer, i), 0);
    d.origins.push_back(o);
  }

  // Three scales, each keyed through ScaleKey; a points count outside 0..2 is clamped instead of
  // failing.
  for (int k = 0; k < 3; ++k) {
    d.scalePointsNumber[k] = std::clamp(r.Int(kData, ScaleKey(k, "PointsNumber"), 0), 0, 2);
    d.scalePoints[k][0].x = r.Real(kData, ScaleKey(k, "Point1XCoordinate"), 0);
    d.scalePoints[k][0].y = r.Real(kData, ScaleKey(k, "Point1YCoordinate"), 0);
    d.scalePoints[k][1].x = r.Real(kData, ScaleKey(k, "Point2XCoordinate"), 0);
    d.scalePoints[k][1].y = r.Real(kData, ScaleKey(k, "Point2YCoordinate"), 0);
    d.scaleLength[k] = r.Real(kData, ScaleKey(k, "Length"), 0);
  }

  ReadStore(r, kGrid, false, d.grid);
  // Skipped after a failure, since the record will be discarded anyway.
  if (r.ok) ReadStore(r, kLayer, true, d.layer);

  // Defaults 1 and 0 apply when the Video section lacks the keys; only MarkingMode 1 selects
  // transparent mode.
  d.imageNumber = r.Int(kVideo, Kb("ImageNumber"), 1);
  d.transparentMode = r.Int(kVideo, Kb("MarkingMode"), 0) == 1;

  // The edit's tables: an entry missing in the middle reads as its default,
  // a table cut short is reported.
  const auto readTable = [&](const char* countKey, int def, const char* entry, auto store) {
    const int stated = r.Stated(kMontage, Kb(countKey), def);
    const int room = static_cast<int>(r.Room(kMontage, stated, 1));
    int last = -1;
    // Scans every index below room, so last is the highest entry present even when earlier ones
    // are absent.
    for (int i = 0; i < room; ++i)
      if (r.Has(kMontage, Ki(entry, i))) last = i;
    if (r.Has(kMontage, Kb(countKey)) && last < stated - 1)
      r.missing[mkMontage] += stated - 1 - last;
    store(room);
  };
  readTable("VisibleImagesNumber", 1, "IsVisibleImage_", [&](int n) {
    d.visibleImages.assign(static_cast<std::size_t>(n), true);
    for (int i = 0; i < n; ++i)
      d.visibleImages[static_cast<std::size_t>(i)] =
          r.Bool(kMontage, Ki("IsVisibleImage_", i), true);
  });
  readTable("TimeShiftsNumber", 0, "TimeShift_", [&](int n) {
    d.timeShifts.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
      d.timeShifts[static_cast<std::size_t>(i)] = r.Int(kMontage, Ki("TimeShift_", i), 0);
  });

  // The section is optional; without it no calibration is set on d.
  if (ini.SectionExists(kKalibrace)) {
    // A calibration that cannot be used is left out; the rest of the
    // project stands.
    TCalibration c;
    for (int i = 0; i < 4; ++i) {
      c.corners[static_cast<std::size_t>(i)] = {r.Real(kKalibrace, Ki("Corner_X_", i), 0),
                                                r.Real(kKalibrace, Ki("Corner_Y_", i), 0)};
    }
    c.width = r.Real(kKalibrace, Kb("Width"), 0);
    c.height = r.Real(kKalibrace, Kb("Height"), 0);
    c.k1 = r.Real(kKalibrace, Kb("K1"), 0);
    c.pictureWidth = r.Int(kKalibrace, Kb("PictureWidth"), 0);
    c.pictureHeight = r.Int(kKalibrace, Kb("PictureHeight"), 0);
    // Count, not Stated: an impossible line or point count fails the whole project, not just the
    // calibration. Each point takes two keys, hence perEntry 2 for points.
    const int lines = r.Count(kKalibrace, Kb("LinesNumber"), 0);
    for (int i = 0; i < lines && r.ok; ++i) {
      const int points = r.Count(kKalibrace, Ki("Line_PointsNumber_", i), 0, 2);
      std::vector<TPointD> line;
      for (int j = 0; j < points && r.ok; ++j)
        line.push_back({r.Real(kKalibrace, QStringLiteral("Line_%1_X_%2").arg(i).arg(j), 0),
                        r.Real(kKalibrace, QStringLiteral("Line_%1_Y_%2").arg(i).arg(j), 0)});
      c.lines.push_back(line);
    }
    TPlaneMapping check;
    // The calibration is kept only if TPlaneMapping::Prepare accepts it; a rejected one is dropped
    // while the rest of the project still loads.
    if (r.ok && check.Prepare(c)) d.calibration = c;
  }

  // Negative counts read as 0 instead of failing.
  const int nf = std::max(0, r.Int(kFormules, Kb("FormulesNumber"), 0));
  const int nc = std::max(0, r.Int(kFormules, Kb("ConstantesNumber"), 0));
  // Records of four keys each, up to their stated count. A record without
  // its name (key 0) or its formula or value (key `second`) is missing; the
  // last one is missing too without all four (the file ends inside it). A
  // record is kept when its name and formula or value are there. No more
  // records than the section has keys are looked for.
  const long long recordKeys = ini.KeyCount(kRecord);
  // Example with count 3: a complete record 0 is kept. Record 1 without its second key is counted
  // missing and skipped. Record 2, the last, has its name and second key but no unit, so it is
  // kept and also counted missing.
  const auto readRecords = [&](int count, const std::array<const char*, 4>& names, int second,
                               TMissingKind kind, const auto& take) {
    for (int i = 0; i < count && r.ok; ++i) {
      if (i > recordKeys) {
        r.missing[kind] += count - i;
        break;
      }
      std::array<QString, 4> keys;
      for (std::size_t j = 0; j < 4; ++j) keys[j] = Ki(names[j], i);
      const bool core =
          r.Has(kRecord, keys[0]) && r.Has(kRecord, keys[static_cast<std::size_t>(second)]);
      const bool whole =
          core && (i != count - 1 || std::all_of(keys.begin(), keys.end(), [&](const QString& k) {
                     return r.Has(kRecord, k);
                   }));
      if (!whole) ++r.missing[kind];
      if (!core) continue;
      take(r.Str(kRecord, keys[0]), r.Str(kRecord, keys[1]), r.Str(kRecord, keys[2]),
           r.Str(kRecord, keys[3]));
    }
  };
  // A formula needs its identifier and its phrase (key 1).
  readRecords(nf,
              {"RecordFormuleIdentifier_", "RecordFormulePhrase_", "RecordFormuleComment_",
               "RecordFormuleUnit_"},
              1, mkFormulas, [&](QString a, QString b, QString c, QString e) {
                d.formulas.push_back({std::move(a), std::move(b), std::move(c), std::move(e)});
              });
  // A constant needs its identifier and its value (key 2); its index key may be absent.
  readRecords(
      nc, {"RecordConstIdentifier_", "RecordConstIndex_", "RecordConstValue_", "RecordConstUnit_"},
      2, mkConstants, [&](QString a, QString b, QString c, QString e) {
        d.constants.push_back({std::move(a), std::move(b), std::move(c), std::move(e)});
      });
  // Every file of this format ends its [Formules] with the constants' count:
  // without it the file was cut before its end.
  r.endMissing = r.Int(kMain, Kb("Version"), 0) >= kProjectVersion &&
                 !ini.ValueExists(kFormules, Kb("ConstantesNumber"));

  // On failure nothing reaches out, and the incomplete text is only built for a successful read.
  if (!r.ok) {
    if (why) *why = r.why;
    return false;
  }
  d.incomplete = IncompleteText(r.missing, r.endMissing);
  out = std::move(d);
  return true;
}

// ---------------------------------------------------------------- writing

void WriteProject(TIniFile& ini, const TProjectData& d) {
  // Version is written first. ReadProject compares it with kProjectVersion when deciding whether a
  // missing constants count means a cut file, and TMlb::ConvertOldFormat takes its presence as the
  // keyed format.
  ini.WriteInteger(kMain, Kb("Version"), kProjectVersion);
  ini.WriteString(kMain, Kb("VideoFileName"), d.videoFileName);

  ini.WriteFloat(kData, Kb("RequiredDuration"), d.requiredDuration);
  ini.WriteInteger(kData, Kb("FramesNumberBetweenTwoMarks"), d.framesNumberBetweenTwoMarks);
  ini.WriteInteger(kData, Kb("MarkColorsNumber"), static_cast<int>(d.markColors.size()));
  for (std::size_t i = 0; i < d.markColors.size(); ++i)
    ini.WriteInteger(kData, Ki("MarkColor_", static_cast<int>(i)),
                     static_cast<int>(d.markColors[i]));
  ini.WriteInteger(kData, Kb("ElementColor"), static_cast<int>(d.elementColor));
  ini.WriteInteger(kData, Kb("ElementSize"), d.elementSize);

  ini.WriteBool(kData, K("DirectYAxisDirection", kGrid), d.gridDirectY);
  ini.WriteBool(kData, K("DirectXAxisDirection", kGrid), d.gridDirectX);
  ini.WriteFloat(kData, K("OrigineCurrentXCoordinate", kGrid), d.gridOrigin.x);
  ini.WriteFloat(kData, K("OrigineCurrentYCoordinate", kGrid), d.gridOrigin.y);
  ini.WriteInteger(kData, K("OriginePointsNumber", kGrid), d.originePointsNumber);
  ini.WriteFloat(kData, K("XAxisAngle", kGrid), d.xAxisAngle);
  ini.WriteFloat(kData, K("YAxisAngle", kGrid), d.yAxisAngle);

  ini.WriteBool(kData, K("DirectYAxisDirection", kLayer), d.layerDirectY);
  ini.WriteBool(kData, K("DirectXAxisDirection", kLayer), d.layerDirectX);
  ini.WriteFloat(kData, K("OrigineCurrentXCoordinate", kLayer), d.layerOrigin.x);
  ini.WriteFloat(kData, K("OrigineCurrentYCoordinate", kLayer), d.layerOrigin.y);
  // Encoded so that ReadProject's LayerStage switch restores the same stage.
  ini.WriteInteger(kData, Kb("LayerStage"), EncodeStage(d.layerStage));
  ini.WriteFloat(kData, Kb("LayerWidth"), d.layerWidth);
  ini.WriteFloat(kData, Kb("LayerHeight"), d.layerHeight);
  // The count comes from the vector's size and matches the entries written below.
  ini.WriteInteger(kData, K("OriginePositionsNumber", kLayer), static_cast<int>(d.origins.size()));
  for (std::size_t ii = 0; ii < d.origins.size(); ++ii) {
    const int i = static_cast<int>(ii);
    ini.WriteInteger(kData, K("OrigineImageNumber", kLayer, i), d.origins[ii].frameNumber);
    ini.WriteFloat(kData, K("OrigineXCoordinate", kLayer, i), d.origins[ii].position.x);
    ini.WriteFloat(kData, K("OrigineYCoordinate", kLayer, i), d.origins[ii].position.y);
  }

  for (int k = 0; k < 3; ++k) {
    ini.WriteInteger(kData, ScaleKey(k, "PointsNumber"), d.scalePointsNumber[k]);
    ini.WriteFloat(kData, ScaleKey(k, "Point1XCoordinate"), d.scalePoints[k][0].x);
    ini.WriteFloat(kData, ScaleKey(k, "Point1YCoordinate"), d.scalePoints[k][0].y);
    ini.WriteFloat(kData, ScaleKey(k, "Point2XCoordinate"), d.scalePoints[k][1].x);
    ini.WriteFloat(kData, ScaleKey(k, "Point2YCoordinate"), d.scalePoints[k][1].y);
    ini.WriteFloat(kData, ScaleKey(k, "Length"), d.scaleLength[k]);
  }

  WriteStore(ini, kGrid, d.grid);
  WriteStore(ini, kLayer, d.layer);

  ini.WriteInteger(kVideo, Kb("ImageNumber"), d.imageNumber);
  ini.WriteInteger(kVideo, Kb("MarkingMode"), d.transparentMode ? 1 : 0);

  // Montage tables are written whole, so readTable finds no shortfall in a saved file.
  ini.WriteInteger(kMontage, Kb("VisibleImagesNumber"), static_cast<int>(d.visibleImages.size()));
  for (std::size_t i = 0; i < d.visibleImages.size(); ++i)
    ini.WriteBool(kMontage, Ki("IsVisibleImage_", static_cast<int>(i)), d.visibleImages[i]);
  ini.WriteInteger(kMontage, Kb("TimeShiftsNumber"), static_cast<int>(d.timeShifts.size()));
  for (std::size_t i = 0; i < d.timeShifts.size(); ++i)
    ini.WriteInteger(kMontage, Ki("TimeShift_", static_cast<int>(i)), d.timeShifts[i]);

  // A calibration removed by the user must not survive in the file it was
  // saved in.
  if (d.calibration)
    WriteCalibration(ini, *d.calibration);
  else
    ini.EraseSection(kKalibrace);

  // Writes the counts to [Formules] and the records to [Record]; a recent Version without
  // ConstantesNumber reads as a cut file.
  WriteFormulaRecords(ini, d);
}

// Erasing first removes the keys of a former calibration, such as lines or points beyond the new
// counts, so only the new calibration's keys remain.
void WriteCalibration(TIniFile& ini, const TCalibration& c) {
  ini.EraseSection(kKalibrace);
  for (int i = 0; i < 4; ++i) {
    ini.WriteFloat(kKalibrace, Ki("Corner_X_", i), c.corners[static_cast<std::size_t>(i)].x);
    ini.WriteFloat(kKalibrace, Ki("Corner_Y_", i), c.corners[static_cast<std::size_t>(i)].y);
  }
  ini.WriteFloat(kKalibrace, Kb("Width"), c.width);
  ini.WriteFloat(kKalibrace, Kb("Height"), c.height);
  ini.WriteFloat(kKalibrace, Kb("K1"), c.k1);
  ini.WriteInteger(kKalibrace, Kb("PictureWidth"), c.pictureWidth);
  ini.WriteInteger(kKalibrace, Kb("PictureHeight"), c.pictureHeight);
  ini.WriteInteger(kKalibrace, Kb("LinesNumber"), static_cast<int>(c.lines.size()));
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const int ii = static_cast<int>(i);
    // Each line's point count is written before its points; ReadProject checks it at two keys per
    // point.
    ini.WriteInteger(kKalibrace, Ki("Line_PointsNumber_", ii), static_cast<int>(c.lines[i].size()));
    for (std::size_t j = 0; j < c.lines[i].size(); ++j) {
      ini.WriteFloat(kKalibrace, QStringLiteral("Line_%1_X_%2").arg(ii).arg(j), c.lines[i][j].x);
      ini.WriteFloat(kKalibrace, QStringLiteral("Line_%1_Y_%2").arg(ii).arg(j), c.lines[i][j].y);
    }
  }
}

// Both counts are written before any record. Records are keyed by index, four keys each, with
// formulas and constants under different names in the same section.
void WriteFormulaRecords(TIniFile& ini, const TProjectData& d) {
  ini.WriteInteger(kFormules, Kb("FormulesNumber"), static_cast<int>(d.formulas.size()));
  ini.WriteInteger(kFormules, Kb("ConstantesNumber"), static_cast<int>(d.constants.size()));
  for (std::size_t ii = 0; ii < d.formulas.size(); ++ii) {
    const int i = static_cast<int>(ii);
    ini.WriteString(kRecord, Ki("RecordFormuleIdentifier_", i), d.formulas[ii].identifier);
    ini.WriteString(kRecord, Ki("RecordFormulePhrase_", i), d.formulas[ii].phrase);
    ini.WriteString(kRecord, Ki("RecordFormuleComment_", i), d.formulas[ii].comment);
    ini.WriteString(kRecord, Ki("RecordFormuleUnit_", i), d.formulas[ii].unit);
  }
  for (std::size_t ii = 0; ii < d.constants.size(); ++ii) {
    const int i = static_cast<int>(ii);
    ini.WriteString(kRecord, Ki("RecordConstIdentifier_", i), d.constants[ii].identifier);
    ini.WriteString(kRecord, Ki("RecordConstIndex_", i), d.constants[ii].index);
    ini.WriteString(kRecord, Ki("RecordConstValue_", i), d.constants[ii].value);
    ini.WriteString(kRecord, Ki("RecordConstUnit_", i), d.constants[ii].unit);
  }
}

// ---------------------------------------------------------------- TData <-> records

namespace {

// Copies one live store into a record: its display settings, its names, and each container's frame
// with its marks' order numbers and stored positions, in the store's own order.
TStoreRecord CaptureStore(const TPolyContainer& s) {
  TStoreRecord r;
  r.marksNumberPosition = s.MarksNumberPosition;
  r.marksIsAllDrawn = s.MarksIsAllDrawn;
  r.marksNumberToDraw = s.MarksNumberToDraw;
  r.currentMarkOrderNumber = s.CurrentMarkOrderNumber();
  r.marksNumberPerFrame = s.MarksNumberPerFrame();
  r.names = s.Names;
  r.containers.reserve(s.Containers().size());
  for (const auto& c : s.Containers()) {
    TContainerRecord cr;
    cr.frameNumber = c->MarksContainerFrameNumber;
    cr.markNumber = c->MarksContainerMarkNumber();
    for (const auto& m : c->Marks()) cr.marks.push_back({m->MarkOrderNumber, m->StoredPosition()});
    r.containers.push_back(std::move(cr));
  }
  return r;
}

// Called by ApplyProject after data.Reset(). It sets the display settings and marks per frame,
// then appends the record's containers and marks through the loading calls.
void ApplyStore(TPolyContainer& s, const TStoreRecord& r) {
  // The cast keeps the low byte; ReadStore limits the value to 0..2.
  s.MarksNumberPosition = static_cast<std::uint8_t>(r.marksNumberPosition);
  s.MarksIsAllDrawn = r.marksIsAllDrawn;
  s.MarksNumberToDraw = r.marksNumberToDraw;
  s.SetMarksNumberPerFrame(r.marksNumberPerFrame);
  // The file's names replace the defaults; missing ones keep their default.
  QStringList names = r.names;
  const bool transparent = s.Kind == hkPolyMarqueImgTsp;
  // The transparent store wants two names and any other store one per mark. A file with 1 name and
  // 3 marks per frame gets DefaultPointName(1) and DefaultPointName(2) added.
  const int wanted = transparent ? 2 : s.MarksNumberPerFrame();
  for (int i = static_cast<int>(names.size()); i < wanted; ++i) names << DefaultPointName(i);
  s.Names = names;
  for (const TContainerRecord& cr : r.containers) {
    TContainer* c = s.AppendLoadedContainer(cr.frameNumber, cr.markNumber);
    for (const TMarkRecord& m : cr.marks) s.AppendLoadedMark(c, m.orderNumber, m.position);
  }
  // Set only after all containers and marks have been appended.
  s.SetCurrentMarkOrderNumber(r.currentMarkOrderNumber);
}

}  // namespace

// Gathers the live data into a record for WriteProject. The frame number and marking mode come
// from the view and keep the record's defaults when no view is attached.
TProjectData CaptureProject(const TData& data) {
  TProjectData d;
  d.requiredDuration = data.RequiredDuration();
  d.framesNumberBetweenTwoMarks = data.FramesNumberBetweenTwoMarks;
  d.markColors = data.MarkColors();
  d.elementColor = data.ElementColor;
  d.elementSize = data.ElementSize();
  const TRepereFixe& g = data.RepereFixe();
  d.gridDirectX = g.DirectXAxisDirection;
  d.gridDirectY = g.DirectYAxisDirection;
  d.gridOrigin = g.CurrentOrigin();
  d.originePointsNumber = g.OriginePointsNumber;
  d.xAxisAngle = g.XAxisAngle;
  d.yAxisAngle = g.YAxisAngle;
  const TTransparent& t = data.Transparent();
  d.layerDirectX = t.DirectXAxisDirection;
  d.layerDirectY = t.DirectYAxisDirection;
  d.layerOrigin = t.CurrentOrigin();
  d.layerStage = t.LayerStage();
  d.layerWidth = t.LayerWidth;
  d.layerHeight = t.LayerHeight;
  // Origins keep the transparent layer's order.
  for (const auto& o : t.Origins()) d.origins.push_back({o->FrameNumber, o->Position});
  const TEchelle& e = data.Echelle();
  d.scalePointsNumber = e.PointsNumber;
  // A scale with only its first end placed is no scale: it is not stored.
  for (int& n : d.scalePointsNumber)
    if (n == 1) n = 0;
  d.scalePoints = e.Points;
  d.scaleLength = e.Length;
  d.grid = CaptureStore(data.FixedStore());
  d.layer = CaptureStore(data.TransparentStore());
  // Copied only when the data has a calibration.
  if (const TCalibration* c = data.Calibration()) d.calibration = *c;
  if (const TMeasureView* v = data.View()) {
    d.imageNumber = v->PhysicalFrame();
    d.transparentMode = v->WorkMode() == mvTransparent;
  }
  return d;
}

// Replaces the live data with the record: reset, then the calibration, duration, settings, grid,
// layer, scales, both stores and colours. The histories are cleared, results are invalidated,
// screen positions refreshed, and the mark-count handler is raised once at the end.
void ApplyProject(TData& data, const TProjectData& d) {
  // One notification of the mark count instead of one per mark.
  const TData::TNotify marksChange = std::exchange(data.OnMarksChange, nullptr);
  // Reset comes first so that everything below lands on emptied data; the handler is already
  // detached, so it is not called through OnMarksChange until restored.
  data.Reset();
  if (d.calibration) data.SetCalibration(*d.calibration);
  data.SetRequiredDuration(d.requiredDuration);
  data.FramesNumberBetweenTwoMarks = d.framesNumberBetweenTwoMarks;
  data.ElementColor = d.elementColor;
  TMeasureSettings settings = data.Settings();
  // Element size goes through the settings and is clamped to 0..2 again, whatever the record
  // holds.
  settings.elementSize = static_cast<std::uint8_t>(std::clamp(d.elementSize, 0, 2));
  data.ApplySettings(settings);

  TRepereFixe& g = data.RepereFixe();
  g.DirectXAxisDirection = d.gridDirectX;
  g.DirectYAxisDirection = d.gridDirectY;
  g.SetOrigin(d.gridOrigin);
  g.OriginePointsNumber = d.originePointsNumber;
  g.XAxisAngle = d.xAxisAngle;
  g.YAxisAngle = d.yAxisAngle;

  TTransparent& t = data.Transparent();
  t.DirectXAxisDirection = d.layerDirectX;
  t.DirectYAxisDirection = d.layerDirectY;
  t.LayerWidth = d.layerWidth;
  t.LayerHeight = d.layerHeight;
  t.RestoreStage(static_cast<std::uint8_t>(d.layerStage));
  for (const TOriginRecord& o : d.origins) t.AppendLoadedOrigin(o.frameNumber, o.position);
  // Set after the loaded origins have been appended.
  t.SetOrigin(d.layerOrigin);

  TEchelle& e = data.Echelle();
  e.PointsNumber = d.scalePointsNumber;
  e.Points = d.scalePoints;
  e.Length = d.scaleLength;

  ApplyStore(data.FixedStore(), d.grid);
  ApplyStore(data.TransparentStore(), d.layer);
  // Colours: the file's for the order numbers it lists, the palette beyond.
  TColorDynArray& colours = data.MarkColorsRef();
  // Example: 2 colours in the file and 5 marks per frame give 5 entries, with entries 2 to 4 taken
  // from the palette. There is at least one entry even when both counts are 0.
  const std::size_t n = std::max<std::size_t>(
      d.markColors.size(),
      static_cast<std::size_t>(std::max(0, data.FixedStore().MarksNumberPerFrame())));
  colours.resize(std::max<std::size_t>(n, 1));
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = i < d.markColors.size() ? d.markColors[i] : PaletteColor(static_cast<int>(i));

  // Histories 0 to 3 are cleared, so the loaded project starts with empty histories.
  for (int h = 0; h < 4; ++h) data.History(h).Clear();
  // The handler is restored before the results are invalidated and the positions refreshed, then
  // raised once for the whole load.
  data.OnMarksChange = marksChange;
  data.InvalidateBoth();
  data.RefreshScreenPositions();
  data.Raise(data.OnMarksChange);
}

// ---------------------------------------------------------------- old format

namespace {

// Walks the lines of an old-format project, writing one line per key.
class OldFormat {
 public:
  // Reads lines in order from pos_, which starts at the first line. lines_ and ini_ are
  // referenced, not owned, and must outlive the walker.
  OldFormat(const QStringList& lines, TIniFile& ini) : lines_(lines), ini_(ini) {}
  // Cleared when a count line is not a count the remaining lines can hold; loops stop on it and
  // ConvertOldFormatLines rejects the file.
  bool ok = true;

  bool AtEnd() const { return pos_ >= lines_.size(); }
  // Lines are trimmed before use; past the end an empty string is returned.
  QString Peek() const { return AtEnd() ? QString() : lines_[pos_].trimmed(); }
  // Never moves past the end, so once the lines run out later Take calls write nothing.
  void Skip(int n) { pos_ = std::min<qsizetype>(pos_ + n, lines_.size()); }
  // Writes the next line to the key; past the last line nothing is written.
  void Take(const QString& section, const QString& key) {
    if (AtEnd()) return;
    ini_.WriteString(section, key, lines_[pos_].trimmed());
    ++pos_;
  }
  void Put(const QString& section, const QString& key, const QString& value) {
    ini_.WriteString(section, key, value);
  }
  // The next line as a count (not consumed): a non-negative integer that the
  // remaining lines can hold, else the layout is not the old one.
  int PeekCount(int linesPerEntry, int offset = 0) {
    if (AtEnd()) return 0;
    bool isInt = false;
    // Example: with 20 lines left, "4" at 4 lines per entry passes (16 ≤ 20) and "6" fails (24 >
    // 20); with offset 1, the line "4" gives 3. A failure sets ok false and returns 0, so loops on
    // the count do not run.
    const int n = Peek().toInt(&isInt) - offset;
    if (!isInt || n < 0 ||
        static_cast<long long>(n) * linesPerEntry > static_cast<long long>(lines_.size() - pos_)) {
      ok = false;
      return 0;
    }
    return n;
  }
  // The value of the line just written under the key.
  QString Written(const QString& section, const QString& key) const {
    // Falls back to "0" when the key was not written.
    return ini_.ReadString(section, key, QStringLiteral("0"));
  }
  void Directions(const char* suffix) {
    // A line containing '*' carries the Y direction with the '*' removed. That line and the next
    // are skipped, and the one after gives X. Without '*', the line gives Y alone and no X key is
    // written.
    const QString line = Peek();
    if (line.contains(QLatin1Char('*'))) {
      Put(kData, K("DirectYAxisDirection", suffix), QString(line).remove(QLatin1Char('*')));
      Skip(2);
      Take(kData, K("DirectXAxisDirection", suffix));
    } else {
      Take(kData, K("DirectYAxisDirection", suffix));
    }
  }
  int Containers(const char* s) {
    // Containers and marks are each checked at three lines per entry before their count line is
    // copied.
    const int n = PeekCount(3);
    Take(kData, K("MarksContainersNumber", s));
    for (int i = 0; i < n && ok; ++i) {
      Take(kData, K("MarksContainerFrameNumber", s, i));
      Take(kData, K("MarksContainerMarkNumber", s, i));
      const int m = PeekCount(3);
      Take(kData, K("MarksContainerMarksNumber", s, i));
      for (int j = 0; j < m && ok; ++j) {
        Take(kData, K("MarkOrderNumber", s, i, j));
        Take(kData, K("MarkXCoordinate", s, i, j));
        Take(kData, K("MarkYCoordinate", s, i, j));
      }
    }
    // Returned so the caller can derive the layer's origin frames from its containers.
    return n;
  }

 private:
  const QStringList& lines_;
  TIniFile& ini_;
  qsizetype pos_ = 0;
};

}  // namespace

// Works on a copy of target and replaces target only when the walk stayed in step and the copy
// reads as a project, so a failure leaves target unchanged. The old layout is positional: each
// value is the next line, copied to its key in order, with counts checked against the lines left
// and some lines skipped by count.
bool ConvertOldFormatLines(const QStringList& lines, TIniFile& target) {
  TIniFile ini = target;
  // Marks the result as converted; from then on TMlb::ConvertOldFormat sees a Version key and does
  // not convert it again.
  ini.WriteInteger(kMain, Kb("Version"), kConvertedVersion);
  OldFormat o(lines, ini);
  o.Take(kMain, Kb("VideoFileName"));
  o.Take(kData, Kb("RequiredDuration"));
  // Formula and constant records take four lines each.
  const int nf = o.PeekCount(4);
  o.Take(kFormules, Kb("FormulesNumber"));
  for (int i = 0; i < nf && o.ok; ++i)
    for (const char* k : {"RecordFormuleIdentifier_", "RecordFormulePhrase_",
                          "RecordFormuleComment_", "RecordFormuleUnit_"})
      o.Take(kRecord, Ki(k, i));
  const int nc = o.PeekCount(4);
  o.Take(kFormules, Kb("ConstantesNumber"));
  for (int i = 0; i < nc && o.ok; ++i)
    for (const char* k :
         {"RecordConstIdentifier_", "RecordConstIndex_", "RecordConstValue_", "RecordConstUnit_"})
      o.Take(kRecord, Ki(k, i));
  // This line gives the marking mode: "Tsp" selects transparent mode and any other text does not.
  // It is consumed, not copied.
  if (!o.AtEnd()) {
    o.Put(kVideo, Kb("MarkingMode"), SameText(o.Peek(), QStringLiteral("Tsp")) ? "1" : "0");
    o.Skip(1);
  }
  if (!o.AtEnd()) {
    // The stage word becomes the file's stage code, with 1 for any unrecognised word.
    const QString stage = o.Peek();
    o.Put(kData, Kb("LayerStage"),
          SameText(stage, QStringLiteral("Glisser"))   ? "0"
          : SameText(stage, QStringLiteral("Pointer")) ? "2"
                                                       : "1");
    o.Skip(1);
  }
  o.Take(kData, K("MarksNumberPerFrame", kGrid));
  o.Take(kData, K("CurrentMarkOrderNumber", kGrid));
  o.Take(kVideo, Kb("ImageNumber"));
  // The value of the count line, less one, is written as MarkColorsNumber, and that many colour
  // lines are taken after the element colour.
  const int colours = o.PeekCount(1, 1);
  if (!o.AtEnd() && o.ok) {
    o.Put(kData, Kb("MarkColorsNumber"), QString::number(colours));
    o.Skip(1);
  }
  o.Take(kData, Kb("ElementColor"));
  for (int i = 0; i < colours && o.ok; ++i) o.Take(kData, Ki("MarkColor_", i));
  // Names of each store in turn, the grid first.
  for (const char* s : {kGrid, kLayer}) {
    const int names = o.PeekCount(1);
    o.Take(kData, K("SystemNamesNumber", s));
    for (int i = 0; i < names && o.ok; ++i) o.Take(kData, K("SystemName", s, i));
  }
  o.Directions(kGrid);
  for (const char* k : {"OriginePointsNumber", "OrigineCurrentXCoordinate",
                        "OrigineCurrentYCoordinate", "XAxisAngle", "YAxisAngle"})
    o.Take(kData, K(k, kGrid));
  // Lines with no key in the keyed format are skipped by count here and below; a wrong count would
  // shift every later value onto the wrong key.
  o.Skip(9);
  o.Directions(kLayer);
  o.Skip(5);
  o.Take(kData, Kb("LayerWidth"));
  o.Take(kData, Kb("LayerHeight"));
  o.Skip(2);
  o.Take(kData, K("OrigineCurrentXCoordinate", kLayer));
  o.Take(kData, K("OrigineCurrentYCoordinate", kLayer));
  // Like the colour count, the origin count is stored less one; its line and two more are
  // consumed.
  const int origins = o.PeekCount(2, 1);
  if (!o.AtEnd() && o.ok) {
    o.Put(kData, K("OriginePositionsNumber", kLayer), QString::number(origins));
    o.Skip(3);
  }
  for (int i = 0; i < origins && o.ok; ++i) {
    o.Take(kData, K("OrigineXCoordinate", kLayer, i));
    o.Take(kData, K("OrigineYCoordinate", kLayer, i));
  }
  for (const char* k : {"ScalePointsNumber", "ScalePoint1XCoordinate", "ScalePoint1YCoordinate",
                        "ScalePoint2XCoordinate", "ScalePoint2YCoordinate"})
    o.Take(kData, Kb(k));
  // A '*' on the scale length line means horizontal and vertical scales follow. The length without
  // '*' is kept, two lines are skipped, twelve lines are taken, and one more is skipped.
  if (o.Peek().contains(QLatin1Char('*'))) {
    o.Put(kData, Kb("ScaleLength"), o.Peek().remove(QLatin1Char('*')));
    o.Skip(2);
    for (const char* k :
         {"ScaleHorizPointsNumber", "ScaleHorizPoint1XCoordinate", "ScaleHorizPoint1YCoordinate",
          "ScaleHorizPoint2XCoordinate", "ScaleHorizPoint2YCoordinate", "ScaleHorizLength",
          "ScaleVertPointsNumber", "ScaleVertPoint1XCoordinate", "ScaleVertPoint1YCoordinate",
          "ScaleVertPoint2XCoordinate", "ScaleVertPoint2YCoordinate", "ScaleVertLength"})
      o.Take(kData, Kb(k));
    o.Skip(1);
  } else {
    o.Take(kData, Kb("ScaleLength"));
  }
  o.Skip(1);
  o.Take(kData, K("MarksIsAllDrawn", kGrid));
  o.Take(kData, K("MarksNumberToDraw", kGrid));
  // The grid's container count is not kept; only the layer's is needed below.
  o.Containers(kGrid);
  o.Skip(1);
  o.Take(kData, K("MarksIsAllDrawn", kLayer));
  o.Take(kData, K("MarksNumberToDraw", kLayer));
  const int layerContainers = o.Containers(kLayer);
  const int visible = o.PeekCount(1);
  o.Take(kMontage, Kb("VisibleImagesNumber"));
  for (int i = 0; i < visible && o.ok; ++i) o.Take(kMontage, Ki("IsVisibleImage_", i));
  const int shifts = o.PeekCount(1);
  o.Take(kMontage, Kb("TimeShiftsNumber"));
  for (int i = 0; i < shifts && o.ok; ++i) o.Take(kMontage, Ki("TimeShift_", i));
  // Each layer container's frame number, read back from the key just written, becomes the origin
  // frame of the same index.
  for (int i = layerContainers - 1; i >= 0 && o.ok; --i)
    o.Put(kData, K("OrigineImageNumber", kLayer, i),
          o.Written(kData, K("MarksContainerFrameNumber", kLayer, i)));
  // The result must read as a project.
  TProjectData check;
  // The walk must not have met a bad count, and the result must pass ReadProject's checks.
  if (!o.ok || !ReadProject(ini, check)) return false;
  target = std::move(ini);
  return true;
}

// ---------------------------------------------------------------- TMlb

bool TMlb::Open(const QString& fileName, QString* error) {
  // An open instance refuses until Close. A file that does not exist yet opens with no keys and is
  // written later by Flush.
  if (open_) return false;
  TIniFile ini;
  // ini_ is replaced only after a successful load, so a failed Open leaves the instance as it was.
  if (QFileInfo::exists(fileName) && !ini.LoadFromFile(fileName, error)) return false;
  fileName_ = fileName;
  ini_ = std::move(ini);
  open_ = true;
  return true;
}

bool TMlb::Create(const QString& fileName) {
  if (open_) return false;
  fileName_ = fileName;
  // Starts with no keys and does not touch the disk until Flush.
  ini_.Clear();
  open_ = true;
  return true;
}

void TMlb::Close() {
  // Clears the keys and marks the instance closed; Flush and ConvertOldFormat then return false
  // until the next Open or Create.
  ini_.Clear();
  open_ = false;
}

bool TMlb::Flush(QString* error, TFileAccess access) {
  // Saves all keys to the opened name with the given access; nothing is saved while closed.
  if (!open_) return false;
  return ini_.SaveToFile(fileName_, error, access);
}

bool TMlb::ConvertOldFormat(QString* error, bool rewrite) {
  if (!open_) return false;
  // A Version key means the keyed format, so nothing is converted and true is returned.
  if (ini_.ValueExists(kMain, Kb("Version"))) return true;
  QByteArray bytes;
  // The file is read again as raw bytes, up to kMaxIniFileBytes, because the old layout is ordered
  // lines, not keys.
  if (!ReadFileWhole(fileName_, kMaxIniFileBytes, bytes, error)) return false;
  QStringList lines = DecodeIniBytes(bytes).split(QLatin1Char('\n'));
  // A trailing '\r' is dropped so both line endings give the same lines.
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // A final newline leaves an empty last line after the split; it is removed so it is not taken as
  // a value.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  // Converted into a copy so that ini_ keeps the loaded keys if conversion or saving fails.
  TIniFile converted = ini_;
  if (!ConvertOldFormatLines(lines, converted)) {
    if (error) *error = Tr("Nejde o soubor projektu.");
    return false;
  }
  // With rewrite, the file on disk is replaced by the keyed form before ini_ changes; a failed
  // save returns false with ini_ unchanged.
  if (rewrite && !converted.SaveToFile(fileName_, error)) return false;
  ini_ = std::move(converted);
  return true;
}

}  // namespace mlb
