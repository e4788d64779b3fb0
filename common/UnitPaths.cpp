/*
 * Finds and prepares the folders the program uses: its own folder, the settings folder under the
 * XDG configuration home, a private temporary folder, and the help pages. Folder names pass
 * through NormalizeFolder, so they end in "/" and an empty string means failure throughout. The
 * settings and temporary folders are created with owner-only permissions and checked before use.
 * Temporary files carry the creating process number, so RemoveStaleTempFiles can delete those left
 * by programs no longer running. The remaining functions pick file names and help pages and report
 * failures through the message box.
 */
#include "common/UnitPaths.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "common/UnitLanguage.h"
#include "common/UnitMessageBox.h"
#include "common/UnitSafeFile.h"

namespace mlb {

// Collapses repeated slashes and ends the name with one, e.g. "/a//b" gives "/a/b/"; an empty path
// stays empty, which callers read as failure.
QString NormalizeFolder(const QString& path) {
  QString p = path;
  while (p.contains(QLatin1String("//"))) p.replace(QLatin1String("//"), QLatin1String("/"));
  if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
  return p;
}

QString ProgramFolder() {
  QString dir;
  // Without a QCoreApplication, the executable's link in /proc is resolved and its last part is
  // dropped, e.g. "/usr/bin/motilab" gives "/usr/bin/".
  if (QCoreApplication::instance())
    dir = QCoreApplication::applicationDirPath();
  else
    dir = QFileInfo(QStringLiteral("/proc/self/exe"))
              .canonicalFilePath()
              .section(QLatin1Char('/'), 0, -2);
  return NormalizeFolder(dir);
}

QString SettingsFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An empty or relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
  if (base.isEmpty() || !QDir::isAbsolutePath(base))
    base = QDir::homePath() + QStringLiteral("/.config");
  const QString folder = NormalizeFolder(base) + QStringLiteral("Motilab/");
  // The folder holds the settings' password and the recovery copy of the
  // work in progress: on a shared computer its owner alone may enter it.
  const QFileInfo info(folder);
  if (!info.exists()) {
    // mkpath makes the parents and mkdir makes the last folder with mode 0700, so it is never open
    // to others; EEXIST covers a folder made meanwhile by another process.
    if (!QDir().mkpath(NormalizeFolder(base))) return QString();
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
      return QString();
  }
  if (!QFileInfo(folder).isDir()) return QString();
  const QByteArray name = QFile::encodeName(folder);
  struct stat st {};
  // A folder of ours that others may enter is narrowed to the owner bits; a failing chmod is
  // ignored and the folder is still returned, and a folder of another user is left as it is.
  if (::stat(name.constData(), &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) != 0)
    (void)::chmod(name.constData(), st.st_mode & 0700);
  return folder;
}

namespace {

// A folder of ours that nobody else can enter (created when missing).
bool OwnPrivateFolder(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat rather than stat, so a symbolic link under that name is refused instead of followed, as
  // is a folder owned by another user.
  if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
    return false;
  // The group and other bits are removed; if that fails, the folder is not used.
  if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0) return false;
  return true;
}

}  // namespace

QString PrivateTempFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QStringList candidates;
  // The runtime folder is tried first, then "motilab-<uid>" in the system temporary folder; the
  // first that passes OwnPrivateFolder is used.
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
    candidates << NormalizeFolder(runtime) + QStringLiteral("motilab");
  candidates << NormalizeFolder(QDir::tempPath()) +
                    QStringLiteral("motilab-%1").arg(static_cast<qulonglong>(::getuid()));
  for (const QString& c : candidates)
    if (OwnPrivateFolder(c)) return NormalizeFolder(c);
  // The usual name is taken by someone else: a folder of a random name.
  QByteArray pattern =
      QFile::encodeName(NormalizeFolder(QDir::tempPath()) + QStringLiteral("motilab-XXXXXX"));
  // mkdtemp creates the folder with mode 0700, replacing XXXXXX in place; the result is empty when
  // even that fails.
  if (::mkdtemp(pattern.data())) return NormalizeFolder(QFile::decodeName(pattern));
  return QString();
}

QString CreatePrivateTempFile(const QString& prefix, const QString& extension, const QString& in) {
  const QString folder = in.isEmpty() ? PrivateTempFolder() : NormalizeFolder(in);
  if (folder.isEmpty()) return QString();
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Names look like "<prefix>_<pid>_<random>.<ext>"; the random part keeps 40 bits of a 64-bit
    // draw, written in base 36 and padded with zeros to at least 8 characters.
    const QString path =
        folder + QStringLiteral("%1_%2_%3.%4")
                     .arg(prefix)
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::system()->generate64() & 0xFFFFFFFFFFull, 8, 36,
                          QLatin1Char('0'))
                     .arg(extension);
    // Created exclusively with mode 0600, so an existing name is never reused. The descriptor is
    // closed at once and the caller gets only the path of an empty file. A collision (EEXIST)
    // draws a new name, any other error gives up, and after 100 collisions the result is empty.
    const int fd = CreateExclusive(path, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) return QString();
  }
  return QString();
}

void RemoveStaleTempFiles() {
  const QString folder = PrivateTempFolder();
  if (folder.isEmpty()) return;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    // "<prefix>_<process>_<random>.<ext>": the process that made it.
    const QStringList parts = QFileInfo(name).completeBaseName().split(QLatin1Char('_'));
    bool ok = false;
    // The process number is the second-to-last part, so a prefix containing "_" still parses, e.g.
    // "my_log_1234_00abcdef" gives 1234; names with fewer than three parts are kept.
    const qint64 pid = parts.size() >= 3 ? parts[parts.size() - 2].toLongLong(&ok) : 0;
    if (!ok || pid <= 0) continue;
    // A program still running may have its file open in a spreadsheet.
    if (pid == QCoreApplication::applicationPid() ||
        QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
      continue;
    // Only files whose process has no /proc entry reach here; a process number reused by another
    // program keeps its file.
    QFile::remove(dir.filePath(name));
  }
}

QString StartupSettingsFolder() {
  const QString folder = SettingsFolder();
  // Only a warning: the empty folder is still returned and callers must cope with it.
  if (folder.isEmpty())
    TMessage(icWarning)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Vytvoření souboru záchrany selhalo."))
        .AddParagraph(QString())
        .AddParagraph(Tr("Některé funkce programu nebudou fungovat."))
        .Execute();
  return folder;
}

QString SettingsFile() {
  const QString folder = SettingsFolder();
  // Empty when the folder is unavailable; UpdateSettingsFile then writes nothing.
  return folder.isEmpty() ? QString() : folder + QStringLiteral("Motilab.ini");
}

QStringList HelpFolders() {
  const QString program = ProgramFolder();
  // First the installed share folder, with ".." resolved by cleanPath, e.g. "/usr/bin/" gives
  // "/usr/share/motilab/help/", then a help folder beside the program.
  return {NormalizeFolder(QDir::cleanPath(program + QStringLiteral("../share/motilab/help"))),
          program + QStringLiteral("help/")};
}

QString ProposeFileName(const QString& folder, const QString& fileName, const QString& extension,
                        bool withDate, const QDate& today) {
  const QString dir = NormalizeFolder(folder);
  QString ext = extension;
  ext.remove(QLatin1Char('.'));
  ext = ext.toLower();
  // The extension is reduced to lower case with a single leading dot, e.g. ".CSV" and "csv" both
  // give ".csv"; an empty one adds nothing.
  if (!ext.isEmpty()) ext.prepend(QLatin1Char('.'));
  QString base = QFileInfo(fileName).completeBaseName();
  QString suffix;
  if (withDate) {
    const QString date = today.toString(QStringLiteral("ddMMyyyy"));
    // Today's ddMMyyyy text and any trailing underscores are removed from the old name before the
    // date is appended again, so repeated saves do not pile dates up.
    base.remove(date, Qt::CaseInsensitive);
    while (base.endsWith(QLatin1Char('_'))) base.chop(1);
    suffix = QLatin1Char('_') + date;
  }
  // The counter starts at 1 and takes the first name not on disk, e.g. "clip.avi" with ".csv"
  // gives "clip_1.csv", or "clip_2.csv" when that exists; with a date the counter comes before it.
  int n = 1;
  auto name = [&](int k) {
    return dir + base + QLatin1Char('_') + QString::number(k) + suffix + ext;
  };
  while (QFileInfo::exists(name(n))) ++n;
  return name(n);
}

QString ProposeFileNameBeside(const QString& path, const QString& extension, bool withDate,
                              const QDate& today) {
  const QFileInfo info(path);
  return ProposeFileName(info.path(), info.fileName(), extension, withDate, today);
}

QString ChooseHelpPage(const QStringList& folders) {
  static const char* const pages[] = {"Help_fr.html", "Help_cz.html", "Help_es.html",
                                      "Help_en.html", "Help.html"};
  QStringList order;
  // The English interface opens the English page first.
  if (CurrentLanguage() == lgEnglish) order << QStringLiteral("Help_en.html");
  for (const char* page : pages) order << QLatin1String(page);
  // Page order comes before folder order: a French page in the second folder wins over an English
  // page in the first unless the interface is English.
  for (const QString& page : order)
    for (const QString& folder : folders) {
      const QString path = NormalizeFolder(folder) + page;
      if (QFileInfo::exists(path)) return path;
    }
  return QString();
}

bool OpenHelp(const std::function<bool(const QString&)>& open, const QStringList& folders) {
  const QString page = ChooseHelpPage(folders);
  // A null callback counts as a failure to open.
  if (!page.isEmpty() && open && open(page)) return true;
  if (!page.isEmpty()) {
    // Found but not opened: the page is named, not the folders.
    TMessage(icWarning)
        .AddButton(QStringLiteral("Ok"), btOk)
        .AddParagraph(Tr("Stránku nápovědy se nepodařilo otevřít:"))
        .AddPath(page)
        .Execute();
    return false;
  }
  // The folders actually searched, so the user knows where the pages belong.
  TMessage m(icWarning);
  m.AddButton(QStringLiteral("Ok"), btOk)
      .AddParagraph(Tr("Není možné spustit nápovědu."))
      .AddParagraph(QString())
      .AddParagraph(Tr("Stránky nápovědy nebyly nalezeny v těchto složkách:"));
  for (const QString& folder : folders) m.AddPath(QDir::toNativeSeparators(folder));
  m.Execute();
  return false;
}

QString InitialOpenFolder(const QString& recentFolder) {
  // A recent folder is used only while it still exists as a folder; otherwise the desktop, or the
  // home folder when the desktop location is unknown.
  if (!recentFolder.isEmpty() && QFileInfo(recentFolder).isDir())
    return NormalizeFolder(recentFolder);
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return NormalizeFolder(desktop.isEmpty() ? QDir::homePath() : desktop);
}

}  // namespace mlb
