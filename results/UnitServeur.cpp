/*
 * Carries out every export that is not a picture: small helpers for message boxes, extension
 * forcing and replace prompts, then TServeur, which gathers text lines in Lignes and sends them to
 * the clipboard, a chosen file, a temporary spreadsheet or the analysis program. The constructor
 * sets each dialog, desktop-open, program-lookup and program-start hook to a Qt default, and the
 * methods call the hooks only when they are set. ExporterTexte and ExporterTableau share
 * SaveExport, while ExporterTableur writes its own temporary file. Each successful write records
 * its path in lastFile_, and LancerRegressi edits Lignes before passing them on through
 * CopierLignes.
 */
#include "results/UnitServeur.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitPaths.h"
#include "results/UnitSpreadsheet.h"

namespace mlb::results {

void Inform(std::initializer_list<QString> paragraphs, TIconKind icon) {
  TMessage m(icon);
  m.AddButton(QStringLiteral("Ok"), btOk);
  for (const QString& p : paragraphs) m.AddParagraph(p);
  m.Execute();
}

void ExportError() {
  Inform({Tr("Výpočetní jednotka detekovala chybu. Běžící operace bude zrušena.")}, icWarning);
}

// The part after the last dot is replaced: "data.csv" with "txt" has suffix "csv" (3 chars), so
// left(8 - 3 - 1) gives "data" and the result is "data.txt"; "notes" has no suffix and becomes
// "notes.txt"; "a.tar.gz" becomes "a.tar.txt".
QString ForceExtension(const QString& name, const QString& ext) {
  const QFileInfo fi(name);
  const QString base =
      fi.suffix().isEmpty() ? name : name.left(name.size() - fi.suffix().size() - 1);
  return base + QLatin1Char('.') + ext;
}

bool MayReplace(const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  TMessage m(icWarning);
  m.AddButton(Tr("Zrušit"), btAnnuler)
      .AddButton(QStringLiteral("Ok"), btOk)
      .AddPath(path)
      .AddParagraph(Tr("Soubor stejného jména již existuje. Chcete jej přepsat?"));
  // 1 is the position of "Ok", the second button added, so cancelling or closing the box keeps the
  // file.
  return m.Execute() == 1;
}

TServeur::TServeur() {
  Lignes.reserve(1024);
  // Hand-over files go to the user's private folder (empty: the default).
  TempFolder.clear();
  // Defaults for the hooks; tests or other callers may replace any of them after construction.
  ChooseTextFile = [](const QString& proposed) {
    return QFileDialog::getSaveFileName(nullptr, Tr("Exportovat do textového souboru"), proposed,
                                        Tr("Text oddělený tabulátory (*.txt)"));
  };
  ChoosePictureFile = [](const QString& proposed, QString& type) {
    const QString svg = QStringLiteral("Kresba SVG (*.svg)"), png = Tr("Obrázek PNG (*.png)"),
                  bmp = Tr("Obrázek BMP (*.bmp)");
    // The filter starts as SVG so the dialog opens on it, and the dialog writes back the one the
    // user picked.
    QString filter = svg;
    const QString path = QFileDialog::getSaveFileName(
        nullptr, Tr("Exportovat do obrazového souboru"), proposed,
        svg + QStringLiteral(";;") + png + QStringLiteral(";;") + bmp, &filter);
    // The type comes from the picked filter, not from the typed name; any filter other than PNG or
    // BMP yields "svg".
    type = filter == png   ? QStringLiteral("png")
           : filter == bmp ? QStringLiteral("bmp")
                           : QStringLiteral("svg");
    return path;
  };
  ChooseTableFile = [](const QString& proposed, QString& type) {
    const QString txt = Tr("Text oddělený tabulátory (*.txt)"), xlsx = Tr("Sešit Excel (*.xlsx)"),
                  ods = Tr("Tabulka OpenDocument (*.ods)"),
                  csv = Tr("Hodnoty oddělené středníkem nebo čárkou (*.csv)");
    QString filter = txt;
    const QString path = QFileDialog::getSaveFileName(
        nullptr, Tr("Exportovat tabulku do souboru"), proposed,
        QStringList{txt, xlsx, ods, csv}.join(QStringLiteral(";;")), &filter);
    // As with pictures, anything not matched falls back to "txt", which writes Lignes rather than
    // the matrix.
    type = filter == xlsx  ? QStringLiteral("xlsx")
           : filter == ods ? QStringLiteral("ods")
           : filter == csv ? QStringLiteral("csv")
                           : QStringLiteral("txt");
    return path;
  };
  OpenFile = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  };
  FindProgram = [](const QString& name) { return QStandardPaths::findExecutable(name); };
  StartProgram = [](const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
  };
}

void TServeur::ViderLignes() {
  Lignes.clear();
  // clear() may release the buffer, so the capacity is reserved again.
  Lignes.reserve(1024);
}

bool TServeur::CopierLignes(bool message) {
  QClipboard* clip = QApplication::clipboard();
  if (!clip) {
    ExportError();
    return false;
  }
  QString text;
  // Every line, the last included, gets CR LF.
  for (const QString& l : Lignes) text += l + QStringLiteral("\r\n");
  clip->setText(text);
  if (message)
    Inform({Tr("Bylo vykonáno kopírování do schránky."),
            Tr("Poté, co uzavřete toto okno, otevřete příslušný program a stiskněte "
               "současně Ctrl + V (nebo vyberte v menu Editovat > Vložit)."),
            Tr("Prvky sloupců jsou odděleny tabulátory.")});
  return true;
}

bool TServeur::ExporterTexte(const QString& proposed) {
  // With no hook the path is empty and SaveExport returns false without a message; the empty
  // matrix is unused because "txt" writes Lignes.
  const QString chosen = ChooseTextFile ? ChooseTextFile(proposed) : QString();
  return SaveExport(chosen, QStringLiteral("txt"), {});
}

bool TServeur::ExporterTableau(const QString& proposed, const TMatriceStr& m) {
  QString type;
  const QString chosen = ChooseTableFile ? ChooseTableFile(proposed, type) : QString();
  return SaveExport(chosen, type, m);
}

bool TServeur::SaveExport(const QString& chosen, const QString& type, const TMatriceStr& m) {
  // An empty path means the dialog was cancelled, which is not an error.
  if (chosen.isEmpty()) return false;
  const QString path = ForceExtension(chosen, type);
  // The dialog asked about the typed name; the forced one is asked here.
  if (path != chosen && !MayReplace(path)) return false;
  const bool ok = type == QLatin1String("xlsx")  ? WriteXlsx(m, path)
                  : type == QLatin1String("ods") ? WriteOds(m, path)
                  : type == QLatin1String("csv") ? WriteCsv(m, path)
                                                 : WriteTextLines(Lignes, path);
  if (!ok) {
    ExportError();
    return false;
  }
  // Recorded only after a successful write.
  lastFile_ = path;
  Inform({type == QLatin1String("txt") ? Tr("Uložení do textového souboru bylo vykonáno.")
                                       : Tr("Uložení do tabulkového souboru bylo vykonáno."),
          Tr("Soubor má příponu %1.").arg(type.toUpper())});
  return true;
}

bool TServeur::ExporterTableur(const TMatriceStr& m, bool excel) {
  // A fresh file of a random name in the user's private folder (created
  // exclusively: no other user can read it or plant a link in its place);
  // removed at the next start at the latest.
  const QString path =
      CreatePrivateTempFile(QStringLiteral("Motilab"),
                            excel ? QStringLiteral("xlsx") : QStringLiteral("ods"), TempFolder);
  // An empty path means the private file could not be created.
  if (path.isEmpty()) {
    Inform({Tr("Byla detekována chyba."), Tr("Dočasný soubor nelze vytvořit.")}, icWarning);
    return false;
  }
  QString why;
  if (!(excel ? WriteXlsx(m, path, &why) : WriteOds(m, path, &why))) {
    Inform({Tr("Byla detekována chyba."), why}, icWarning);
    return false;
  }
  lastFile_ = path;
  // The desktop is tried first, then the programs on the PATH; when both fail the file stays
  // written and lastFile_ is kept, but false is returned.
  if (!(OpenFile && OpenFile(path)) && !OpenWithSpreadsheetProgram(path)) {
    // No program opens the type: the user is told where the file is.
    TMessage msg(icWarning);
    msg.AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Žádný program nedokázal otevřít soubor:"))
        .AddPath(path);
    msg.Execute();
    return false;
  }
  return true;
}

bool TServeur::OpenWithSpreadsheetProgram(const QString& path) {
  // The desktop could not open it (no xdg-open, no handler for the type):
  // an installed spreadsheet program found on the PATH.
  static const std::pair<const char*, const char*> programs[] = {
      {"libreoffice", "--calc"}, {"soffice", "--calc"}, {"localc", nullptr}, {"gnumeric", nullptr}};
  // The first program that is found and starts wins; names not on the PATH are skipped, and a null
  // option means only the path is passed.
  for (const auto& [name, option] : programs) {
    const QString exe = FindProgram ? FindProgram(QLatin1String(name)) : QString();
    if (exe.isEmpty()) continue;
    QStringList args;
    if (option) args << QLatin1String(option);
    args << path;
    if (StartProgram && StartProgram(exe, args)) return true;
  }
  return false;
}

bool TServeur::LancerRegressi(int n) {
  const QString program = ReadRegressiPath ? ReadRegressiPath() : QString();
  const QString name = QFileInfo(program).fileName().toLower();
  // Any letter case, with or without ".exe" (a launcher of the Windows
  // program is accepted).
  if (program.isEmpty() || !QFileInfo(program).isFile() ||
      (name != QLatin1String("regressi.exe") && name != QLatin1String("regressi"))) {
    // The stored path is cleared so a later attempt does not reuse an unusable one.
    if (WriteRegressiPath) WriteRegressiPath(QString());
    TMessage m(icInformation);
    m.AddButton(QStringLiteral("Ok"), btOk)
        .AddButton(Tr("Zrušit"), btAnnuler)
        .AddParagraph(Tr("Kopírování bylo přerušeno, protože není možné najít program Regressi."))
        .AddParagraph(Tr("Postupujte dle následujících instrukcí :"))
        .AddItem(Tr("použijte tlačítko « Vyhledat » v následujícím okně"))
        .AddItem(Tr("jestliže jste byli úspěšní, použijte tlačítko « Otevřít »"))
        .AddParagraph(
            Tr("Nakonec znovu spusťte kopírování (Editace > kopírovat a spustit > Regressi)."));
    // "Ok" opens the file search; the hand-over is started again by the user.
    if (m.Execute() == 0 && SearchRegressi) SearchRegressi();
    return false;
  }
  // "Zrušit" is the first button here, so result 0 cancels; "Ok" goes on regardless of the limit.
  if (n > 16) {
    TMessage m(icInformation);
    m.AddButton(Tr("Zrušit"), btAnnuler)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Regressi nepodporuje velký počet proměnných (> 16)."))
        .AddParagraph(Tr("Výsledek kopírování může být náhodný."));
    if (m.Execute() == 0) return false;
  }
  // Rows before index 6 are never checked. The question is asked at each row holding an undefined
  // value until the user picks "Nahradit" (result 1); ReplaceUndefined then gets the list and that
  // row, and the loop stops.
  for (int i = 6; i < Lignes.size(); ++i) {
    if (!HasUndefined(Lignes[i])) continue;
    TMessage m(icWarning);
    m.AddButton(Tr("Pokračovat"), btIgnorer)
        .AddButton(Tr("Nahradit"), btCustom)
        .AddParagraph(Tr("Tabulka obsahuje nedefinované hodnoty."))
        .AddParagraph(
            Tr("Ve starší verzi programu Regressi nemusí být správně rozpoznány některé hodnoty."))
        .AddParagraph(Tr("Nahradit nedefinované hodnoty nulovými hodnotami?"));
    if (m.Execute() == 1) {
      ReplaceUndefined(Lignes, i);
      break;
    }
  }
  // The second line is emptied, not removed, so the later rows keep their positions.
  if (Lignes.size() > 1) Lignes[1].clear();
  // The data reach the program through the clipboard, without the confirmation box; the program
  // itself is started with no arguments.
  if (!CopierLignes(false)) return false;
  if (!StartProgram || !StartProgram(program, {})) {
    Inform({Tr("byla detekována chyba. Není možné spustit Regresi..")}, icWarning);
    return false;
  }
  return true;
}

}  // namespace mlb::results
