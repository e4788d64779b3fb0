/*
 * Turns a matrix of texts into export files: plain text lines and CSV through WriteTextLines and
 * WriteFileWhole, an .xlsx workbook through libxlsxwriter and an .ods archive built directly with
 * libzip. Both spreadsheet writers use the same cell rules: the first kHeaderRows rows are
 * strings, except row 0, column 1, and every later cell becomes a number only when CellNumber
 * accepts it. The workbook and the archive are built under a temporary name from TemporaryBeside
 * and moved over the target by ReplaceWith, and each failing step fills the optional message
 * through Fail. HasUndefined and ReplaceUndefined handle tab-separated lines that have empty
 * values.
 */
#include "results/UnitSpreadsheet.h"

#include <charconv>
#include <cmath>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>
#include <zip.h>

#include "common/UnitLanguage.h"
#include "common/UnitNumberFormat.h"
#include "common/UnitSafeFile.h"

namespace mlb::results {

namespace {

// Rows 0 to 3 are header text in both spreadsheet writers; data values start at row 4.
constexpr int kHeaderRows = 4;

// Stores the message only when the caller passed somewhere to put it, and always returns false so
// that an error path can end in a single return Fail(...).
bool Fail(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

// A temporary name beside the target, so that the final rename stays on one
// file system; the caller renames or removes it.
QString TemporaryBeside(const QString& path) {
  // QTemporaryFile replaces the XXXXXX with a unique suffix, giving a hidden name in the target's
  // folder; opening creates the file, so the name is reserved.
  QTemporaryFile t(QFileInfo(path).absolutePath() + QStringLiteral("/.motilab-XXXXXX"));
  // Without this, the QTemporaryFile destructor would delete the file at the end of the function
  // and the returned name would point to nothing.
  t.setAutoRemove(false);
  // An empty name reports that the folder cannot take a new file; every caller checks isEmpty
  // before writing.
  if (!t.open()) return {};
  const QString name = t.fileName();
  // The file stays on disk, empty and closed, for the writer to reopen by name.
  t.close();
  return name;
}

bool ReplaceWith(const QString& temp, const QString& path, QString* why) {
  // A temporary file is private; the export gets the mode of the file it
  // replaces, or the usual mode of a new file (the umask respected).
  struct stat old {};
  const QByteArray target = QFile::encodeName(path);
  // Only the permission bits, including setuid, setgid and sticky, are carried over, and only from
  // a regular file; a missing or non-regular target gets NewFileMode().
  const unsigned mode = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)
                            ? old.st_mode & 07777
                            : NewFileMode();
  ::chmod(QFile::encodeName(temp).constData(), mode);
  // rename(2) replaces the target in one step.
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
    // Removing the temporary means a failed rename leaves no hidden file beside the target, and
    // the old target is untouched.
    QFile::remove(temp);
    return Fail(why,
                Tr("Soubor „%1“ nelze zapsat. Vyberte jinou složku nebo uvolněte místo na disku.")
                    .arg(path));
  }
  return true;
}

// Escapes the characters that would break XML text content, such as < and &, before a header
// string goes inside text:p.
QString Xml(const QString& s) {
  return s.toHtmlEscaped();
}

// The shortest text that reads back as the same double, with a point.
void AppendNumber(QByteArray& out, double v) {
  // std::to_chars without a format gives the shortest text that round-trips and ignores the
  // locale, so the decimal mark is always a point, as office:value needs; for example, 0.1 gives
  // "0.1".
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<int>(r.ptr - buf));
}

}  // namespace

// value is left untouched whenever the result is false; infinities and NaN are refused after
// parsing, so only finite numbers reach a spreadsheet.
bool CellNumber(const QString& text, double& value) {
  if (text.isEmpty() || text == QLatin1String("#Nombre!")) return false;
  double v;
  if (!TryParseFloat(text, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool WriteTextLines(const QStringList& lines, const QString& path, QString* why) {
  QByteArray bytes;
  // Every line, including the last one, ends with CR LF; an empty list gives an empty file.
  for (const QString& l : lines) bytes += l.toUtf8() + "\r\n";
  return WriteFileWhole(path, bytes, why);
}

bool WriteCsv(const TMatriceStr& m, const QString& path, QString* why) {
  // With a decimal comma, "," would split numbers such as 1,5, so ";" separates the cells instead.
  const QChar sep = DecimalSeparator() == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
  QStringList lines;
  for (const auto& row : m) {
    QStringList cells;
    // The cell is taken by value so it can be quoted without changing the matrix.
    for (QString cell : row) {
      if (cell.contains(sep) || cell.contains(QLatin1Char('"')) ||
          cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))) {
        // Quotes inside are doubled before the whole cell is enclosed, so a"b becomes "a""b"; a
        // cell without a separator, quote or line break is written as it is.
        cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
      }
      cells << cell;
    }
    lines << cells.join(sep);
  }
  return WriteTextLines(lines, path, why);
}

bool WriteXlsx(const TMatriceStr& m, const QString& path, QString* why) {
  const QString temp = TemporaryBeside(path);
  if (temp.isEmpty())
    return Fail(why, Tr("Do složky souboru „%1“ nelze zapisovat. Vyberte jinou složku.").arg(path));
  // Rows are written in order: the library streams them instead of keeping
  // every cell, which is faster and holds little memory.
  lxw_workbook_options options{};
  // In constant-memory mode, rows must arrive in increasing order, which the row-major loop below
  // keeps.
  options.constant_memory = LXW_TRUE;
  const QByteArray tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
  // The library's own scratch files go to the target's folder; tmpdir must stay alive until
  // workbook_close, which holds because the byte array lives to the end of the function.
  options.tmpdir = const_cast<char*>(tmpdir.constData());
  lxw_workbook* wb = workbook_new_opt(QFile::encodeName(temp).constData(), &options);
  if (!wb) {
    QFile::remove(temp);
    return Fail(
        why, Tr("Sešit „%1“ nelze vytvořit. Uvolněte místo na disku a zkuste to znovu.").arg(path));
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Motilab");
  for (std::size_t r = 0; r < m.size(); ++r)
    for (std::size_t c = 0; c < m[r].size(); ++c) {
      const QString& text = m[r][c];
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      double v;
      // In the header rows, row 0, column 1 becomes a number when it parses; otherwise it falls
      // back to a string like the other header cells. An empty header text writes nothing.
      if (static_cast<int>(r) < kHeaderRows) {
        // The axis angle (row 0, second cell) is a number like the values.
        if (r == 0 && c == 1 && CellNumber(text, v))
          worksheet_write_number(ws, row, col, v, nullptr);
        else if (!text.isEmpty())
          worksheet_write_string(ws, row, col, text.toUtf8().constData(), nullptr);
        // (in streaming mode strings are written inline)
      } else if (CellNumber(text, v)) {
        // A data cell that CellNumber refuses writes nothing, so the sheet leaves it blank.
        worksheet_write_number(ws, row, col, v, nullptr);
      }
    }
  // Only a successful close, which writes the whole file, lets the temporary replace the target.
  if (workbook_close(wb) != LXW_NO_ERROR) {
    QFile::remove(temp);
    return Fail(
        why, Tr("Sešit „%1“ nelze zapsat. Uvolněte místo na disku a zkuste to znovu.").arg(path));
  }
  return ReplaceWith(temp, path, why);
}

bool WriteOds(const TMatriceStr& m, const QString& path, QString* why) {
  QByteArray content;
  // A size hint of 64 bytes per cell, taken as the row count times the first row's width; rows of
  // other widths still fit because QByteArray grows.
  content.reserve(static_cast<qsizetype>(m.size()) *
                  (m.empty() ? 1 : static_cast<qsizetype>(m[0].size())) * 64);
  content +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
      "<office:body><office:spreadsheet><table:table table:name=\"Motilab\">";
  for (std::size_t r = 0; r < m.size(); ++r) {
    content += "<table:table-row>";
    for (std::size_t c = 0; c < m[r].size(); ++c) {
      const QString& text = m[r][c];
      double v;
      // Row 0, column 1 is excluded from the header test so it takes the numeric path; if it does
      // not parse, it ends as an empty cell rather than a string.
      const bool header = static_cast<int>(r) < kHeaderRows && !(r == 0 && c == 1);
      if (!header && CellNumber(text, v)) {
        // A value that does not convert is an empty cell; the export goes on.
        content += "<table:table-cell office:value-type=\"float\" office:value=\"";
        AppendNumber(content, v);
        content += "\"/>";
      } else if (header && !text.isEmpty()) {
        content += "<table:table-cell office:value-type=\"string\"><text:p>" + Xml(text).toUtf8() +
                   "</text:p></table:table-cell>";
      } else {
        // Every position gets a cell element, empty ones included, so later cells keep their
        // columns; the .xlsx writer just leaves such cells out.
        content += "<table:table-cell/>";
      }
    }
    content += "</table:table-row>";
  }
  content += "</table:table></office:spreadsheet></office:body></office:document-content>\n";
  static const QByteArray manifest =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
      "manifest:version=\"1.2\">"
      "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
      "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
      "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
      "</manifest:manifest>\n";
  // The entry must hold exactly the media type, so there is no trailing newline.
  static const QByteArray mimetype = "application/vnd.oasis.opendocument.spreadsheet";

  const QString temp = TemporaryBeside(path);
  if (temp.isEmpty())
    return Fail(why, Tr("Do složky souboru „%1“ nelze zapisovat. Vyberte jinou složku.").arg(path));
  int error = 0;
  // TemporaryBeside leaves an empty file at this name; ZIP_TRUNCATE makes libzip start a new
  // archive over it instead of reading it as one.
  zip_t* z = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) {
    QFile::remove(temp);
    return Fail(
        why,
        Tr("Tabulku „%1“ nelze vytvořit. Uvolněte místo na disku a zkuste to znovu.").arg(path));
  }
  // zip_source_buffer with freep 0 does not free the bytes, and they are read at zip_close, so
  // content and the static buffers must outlive that call. Stored entries get ZIP_CM_STORE at
  // level 0; the others are deflated at level 1.
  auto add = [z](const char* name, const QByteArray& data, bool stored) {
    zip_source_t* src =
        zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
    if (!src) return false;
    // On success the archive owns src; on failure it does not, hence the free below.
    const zip_int64_t i = zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (i < 0) {
      zip_source_free(src);
      return false;
    }
    // Fast compression: the XML is highly repetitive anyway.
    return zip_set_file_compression(z, static_cast<zip_uint64_t>(i),
                                    stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : 1) == 0;
  };
  // "mimetype" first and uncompressed, as OpenDocument readers expect.
  const bool ok = add("mimetype", mimetype, true) &&
                  add("META-INF/manifest.xml", manifest, false) &&
                  add("content.xml", content, false);
  if (!ok) {
    // zip_discard closes the archive without writing it, so the temporary can then be removed.
    zip_discard(z);
    QFile::remove(temp);
    return Fail(
        why, Tr("Tabulku „%1“ nelze zapsat. Uvolněte místo na disku a zkuste to znovu.").arg(path));
  }
  // A failed zip_close leaves the archive open, so it is still discarded before the temporary is
  // removed.
  if (zip_close(z) != 0) {
    zip_discard(z);
    QFile::remove(temp);
    return Fail(
        why, Tr("Tabulku „%1“ nelze zapsat. Uvolněte místo na disku a zkuste to znovu.").arg(path));
  }
  return ReplaceWith(temp, path, why);
}

bool HasUndefined(const QString& line) {
  // Two tabs in a row mean an empty value between them.
  return line.contains(QLatin1String("\t\t"));
}

void ReplaceUndefined(QStringList& lines, int from) {
  for (int i = std::max(0, from); i < lines.size(); ++i) {
    // QString::replace does not rescan its own output, so "a\t\t\tb" becomes "a\t0\t\tb" on the
    // first pass and "a\t0\t0\tb" on the second; the loop repeats until no pair is left.
    QString& l = lines[i];
    // Each empty value between two tabs becomes "0" (a run gives several).
    while (l.contains(QLatin1String("\t\t")))
      l.replace(QLatin1String("\t\t"), QLatin1String("\t0\t"));
  }
}

}  // namespace mlb::results
