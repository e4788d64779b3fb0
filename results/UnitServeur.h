// The export server: the text lines of the last export and every export that
// is not a picture — the clipboard, a text file, a spreadsheet opened with the
// desktop's program, and the hand-over to the analysis program. The dialogs,
// the desktop and the program start go through replaceable hooks.
#pragma once

#include <functional>

#include <QStringList>

#include "common/UnitMessageBox.h"
#include "common/UnitTypes.h"

namespace mlb::results {

class TServeur {
 public:
  TServeur();
  QStringList Lignes;
  void AjouterLigne(const QString& line) { Lignes << line; }
  void ViderLignes();

  // The lines on the clipboard, each ended by CR LF; the message on request.
  bool CopierLignes(bool message);
  // The lines into a text file (".txt" forced; asked before replacing a
  // file the forced name would overwrite).
  bool ExporterTexte(const QString& proposed);
  // The table into a file of the type chosen in the save dialog: the lines
  // as tab-separated text (".txt"), or the matrix as a workbook (".xlsx"),
  // an OpenDocument spreadsheet (".ods") or comma-separated values (".csv").
  bool ExporterTableau(const QString& proposed, const TMatriceStr& m);
  // The matrix into a new spreadsheet in the temporary folder, opened with
  // the desktop's program; `excel` writes .xlsx, else .ods.
  bool ExporterTableur(const TMatriceStr& m, bool excel);
  // The lines handed to the analysis program (n data columns).
  bool LancerRegressi(int n);
  QString LastFile() const { return lastFile_; }

  // Hooks: the save dialog (proposed name → chosen path, empty when
  // cancelled), opening a file with the desktop, starting a program, the
  // stored path of the analysis program.
  std::function<QString(const QString& proposed)> ChooseTextFile;
  // The picture dialog: the chosen path and the type chosen ("svg", "png",
  // "bmp"); empty when cancelled.
  std::function<QString(const QString& proposed, QString& type)> ChoosePictureFile;
  // The table dialog: the chosen path and type ("txt", "xlsx", "ods", "csv").
  std::function<QString(const QString& proposed, QString& type)> ChooseTableFile;
  std::function<bool(const QString& path)> OpenFile;
  std::function<bool(const QString& program, const QStringList& args)> StartProgram;
  // A program of that name on the PATH (its full path, empty when none).
  std::function<QString(const QString& name)> FindProgram;
  std::function<QString()> ReadRegressiPath;
  std::function<void(const QString& path)> WriteRegressiPath;
  // The file search for the analysis program, modal; it stores what it finds
  // with WriteRegressiPath.
  std::function<void()> SearchRegressi;
  // Where spreadsheets handed over go: empty for the user's private folder
  // (PrivateTempFolder), another folder in tests.
  QString TempFolder;

 private:
  // The chosen file written as `type` ("txt": the lines; "xlsx", "ods",
  // "csv": the matrix), its extension forced; the message of either outcome.
  bool SaveExport(const QString& chosen, const QString& type, const TMatriceStr& m);
  // A spreadsheet program found on the PATH opens the file; false when none.
  bool OpenWithSpreadsheetProgram(const QString& path);
  QString lastFile_;
};

// The file name with its extension replaced by `ext` ("txt", "svg", ...).
QString ForceExtension(const QString& name, const QString& ext);
// Whether `path` may be written: true when it does not exist or the user
// agrees to replace it.
bool MayReplace(const QString& path);
// The error box of a failed export.
void ExportError();
// A box of paragraphs with an "Ok" button.
void Inform(std::initializer_list<QString> paragraphs, TIconKind icon = icInformation);

}  // namespace mlb::results
