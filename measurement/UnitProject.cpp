#include "measurement/UnitProject.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitPaths.h"
#include "common/UnitSafeFile.h"
#include "measurement/UnitData.h"

namespace mlb {

namespace {

const QString kOk = QStringLiteral("Ok");

void Warn(const QString& path, std::initializer_list<QString> lines,
          bool emptyLineAfterPath = true) {
  TMessage m(icWarning);
  m.AddButton(kOk, btOk).AddPath(path);
  if (emptyLineAfterPath) m.AddParagraph(QString());
  for (const QString& l : lines) m.AddParagraph(l);
  m.Execute();
}

// The file name of a stored path, written on Windows ("C:\\videos\\hod.avi")
// or here.
QString StoredFileName(const QString& path) {
  return path.mid(
      std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1);
}

QString WithMlbExtension(const QString& path) {
  const QFileInfo info(path);
  if (info.suffix().compare(QLatin1String("mlb"), Qt::CaseInsensitive) == 0) return path;
  const QString base =
      info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
  return base + QStringLiteral(".mlb");
}

}  // namespace

QString ProjectVideo(const QString& stored, const QString& projectFile) {
  const QDir folder = QFileInfo(projectFile).absoluteDir();
  // A name without a folder (the installed sample) is the project's
  // neighbour, never a file of that name where the program was started.
  if (!stored.isEmpty() && QFileInfo(stored).isRelative()) {
    const QString inFolder = folder.filePath(stored);
    if (QFileInfo::exists(inFolder)) return inFolder;
  } else if (QFileInfo::exists(stored)) {
    return stored;
  }
  const QString name = StoredFileName(stored);
  const QString beside = folder.filePath(name);
  return !name.isEmpty() && QFileInfo::exists(beside) ? beside : stored;
}

void AddLikelyCauses(TMessage& m, bool codecLibraryAvailable) {
  m.AddParagraph(Tr("Není možné otevřít videosoubor. Možné problémy a jejich řešení :"));
  m.AddParagraph(QString());
  m.AddItem(Tr("soubor je poškozený ..."));
  m.AddItem(
      Tr("vás počítač nemá odpovídající kodek (nahrajte a instalujte « K-Lite Codec "
         "Pack (základní) »)."));
  if (!codecLibraryAvailable)
    m.AddParagraph(
        Tr("použijte jiný framework (nahrajte a instalujte soubor « MlbDll » "
           "obsahující knihovny « FFmpeg »)."));
}

void ShowVideoOpenFailure(const QString& path, bool codecLibraryAvailable) {
  TMessage m(icWarning);
  m.AddButton(kOk, btOk).AddPath(path).AddParagraph(QString());
  AddLikelyCauses(m, codecLibraryAvailable);
  m.Execute();
}

bool SameFile(const QString& a, const QString& b) {
  const QFileInfo fa(a), fb(b);
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return fa.absoluteFilePath() == fb.absoluteFilePath();
}

bool TProjectHost::FolderWritable(const QString& folder) const {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

// Asks for a moved video until one that exists is chosen; false when the user
// gives up.
bool TProjectFiles::FindVideo(const QString& expected, QString& chosen) {
  QString failed;
  for (;;) {
    int answer;
    if (failed.isEmpty()) {
      TMessage m(icWarning);
      m.AddButton(Tr("Zrušit"), btAnnuler).AddButton(Tr("Vyhledat"), btCustom);
      m.AddPath(expected).AddParagraph(QString());
      m.AddParagraph(Tr("Není možné otevřít tento videosoubor."));
      m.AddParagraph(Tr("Ověřte, že nebyl přemístěn."));
      answer = m.Execute();
    } else {
      TMessage m(icWarning);
      m.AddButton(Tr("Zrušit"), btAnnuler).AddButton(Tr("Vyhledat"), btCustom);
      m.AddParagraph(Tr("Vybraný soubor:")).AddPath(failed).AddParagraph(QString());
      AddLikelyCauses(m, host_.CodecLibraryAvailable());
      answer = m.Execute();
    }
    if (answer != 1) return false;
    const QString expectedName = StoredFileName(expected);
    const QString file = dialogs_.OpenFileName(QString(), expectedName, QString());
    if (file.isEmpty()) return false;
    if (!QFileInfo::exists(file)) {
      failed = file;
      continue;
    }
    if (QFileInfo(file).fileName() != expectedName) {
      TMessage m(icInformation);
      m.AddButton(kOk, btOk).AddButton(Tr("Zrušit"), btAnnuler);
      m.AddParagraph(Tr("Vybraný a očekávaný soubor mají různá jména."));
      m.AddParagraph(Tr("Vybraný soubor:")).AddPath(file);
      m.AddParagraph(Tr("Očekávaný soubor:")).AddPath(expected);
      if (m.Execute() != 0) return false;
    }
    chosen = file;
    return true;
  }
}

bool TProjectFiles::LoadProject(const QString& fileName) {
  if (host_.WritingVideo()) return false;
  if (host_.VideoOpened() && !host_.ConfirmDiscard()) return false;
  if (!QFileInfo::exists(fileName)) {
    Warn(fileName, {Tr("Není možné otevřít soubor záchrany."), Tr("Ověřte, zda nebyl přemístěn.")});
    return false;
  }
  host_.SetRecentFolder(QFileInfo(fileName).absolutePath());
  TMlb mlb;
  TProjectData project;
  // The whole file is read and checked before anything changes, so a damaged
  // file leaves the current measurement as it was.
  QString why;
  if (!mlb.Open(fileName, &why) || !mlb.ConvertOldFormat(&why) ||
      !ReadProject(mlb.Ini(), project, &why)) {
    mlb.Close();
    Warn(fileName, {Tr("Chyba čtení souboru."), why});
    return false;
  }
  // A folder copied with its project and video (from a teacher, a USB
  // stick, an installed sample): the video of that name beside the project.
  QString video = ProjectVideo(project.videoFileName, fileName);
  bool newPath = false;
  if (!QFileInfo::exists(video)) {
    QString chosen;
    if (!FindVideo(video, chosen)) {
      mlb.Close();
      return false;
    }
    video = chosen;
    newPath = true;
  }
  bool loaded = false;
  if (!host_.OpenVideo(video)) {
    ShowVideoOpenFailure(video, host_.CodecLibraryAvailable());
  } else {
    ApplyProject(data_, project);
    host_.ApplyView(project.imageNumber, project.transparentMode);
    host_.ApplyMontage(project.visibleImages, project.timeShifts);
    host_.ApplyFormulas(project.formulas, project.constants);
    host_.ApplyExtra(mlb.Ini());
    fileName_ = fileName;
    host_.ProjectLoaded();
    loaded = true;
    // What could be read is open; the user learns what the file lacked.
    if (!project.incomplete.isEmpty())
      TMessage(icInformation)
          .AddButton(kOk, btOk)
          .AddPath(fileName)
          .AddParagraph(QString())
          .AddParagraph(project.incomplete)
          .Execute();
  }
  // A cut file is not completed by writing the new video path into it.
  if (newPath && host_.VideoOpened() && project.incomplete.isEmpty()) {
    mlb.Ini().WriteString(QStringLiteral("Main"), QStringLiteral("VideoFileName"), video);
    QString writeWhy;
    if (!mlb.Flush(&writeWhy))
      Warn(fileName, {Tr("Vytvoření nové složky pro video selhalo."),
                      Tr("Soubor záchrany je pravděpodobně pouze ke čtení."), writeWhy});
  }
  mlb.Close();
  return loaded;
}

bool TProjectFiles::SaveProjectTo(const QString& fileName, QString* error,
                                  const std::function<void(TIniFile&)>& extra, TFileAccess access) {
  // Saved back to its own file, the project updates the keys in place (what
  // older versions wrote there stays, and lists are read up to their counts);
  // any other file chosen as the target is replaced whole, never merged.
  TMlb mlb;
  const bool ownFile = !fileName_.isEmpty() && SameFile(fileName, fileName_);
  if (!(ownFile && mlb.Open(fileName)) && !mlb.Create(fileName)) return false;
  TProjectData project = CaptureProject(data_);
  project.videoFileName = host_.VideoFileName();
  host_.CaptureMontage(project.visibleImages, project.timeShifts);
  host_.CaptureFormulas(project.formulas, project.constants);
  WriteProject(mlb.Ini(), project);
  host_.CaptureExtra(mlb.Ini());
  if (extra) extra(mlb.Ini());
  const bool ok = mlb.Flush(error, access);
  mlb.Close();
  return ok;
}

bool TProjectFiles::SaveProject() {
  if (!host_.VideoOpened()) {
    TMessage(icInformation)
        .AddButton(kOk, btOk)
        .AddParagraph(Tr("Nejprve otevřete videosoubor."))
        .Execute();
    return false;
  }
  // Beside the video; when its folder cannot take a file (a read-only share,
  // the installed sample), in the folder used last, else the home folder.
  const QFileInfo video(host_.VideoFileName());
  QString folder = video.absolutePath();
  if (!host_.FolderWritable(folder)) {
    folder = host_.RecentFolder();
    if (folder.isEmpty() || !host_.FolderWritable(folder)) folder = QDir::homePath();
  }
  const QString proposed = ProposeFileName(folder, video.fileName(), QStringLiteral("mlb"), true);
  QString file = dialogs_.SaveFileName(Tr("Uložit práci do souboru MLB"), proposed,
                                       Tr("Soubory Motilab (*.mlb)|*.mlb"), QStringLiteral("mlb"));
  if (file.isEmpty()) return false;
  file = WithMlbExtension(file);
  if (QFileInfo::exists(file)) {
    TMessage m(icWarning);
    m.AddButton(Tr("Zrušit"), btAnnuler).AddButton(kOk, btOk);
    m.AddPath(file).AddParagraph(Tr("Soubor stejného jména již existuje. Chcete jej přepsat?"));
    if (m.Execute() != 1) return false;
  }
  host_.SetRecentFolder(QFileInfo(file).absolutePath());
  const QString blocked = FolderProblem(file);
  if (!blocked.isEmpty()) {
    Warn(file,
         {Tr("Uložení souboru selhalo."), Tr("Ověřte, že cíl není chráněn proti zápisu."), blocked},
         false);
    return false;
  }
  QString why;
  if (!SaveProjectTo(file, &why)) {
    Warn(file, {Tr("Ukládání souboru selhalo."), why}, false);
    return false;
  }
  TMessage(icInformation)
      .AddButton(kOk, btOk)
      .AddParagraph(Tr("Soubor byl úspěšně uložen:"))
      .AddPath(file)
      .Execute();
  fileName_ = file;
  host_.AddRecentFile(file);
  return true;
}

}  // namespace mlb
