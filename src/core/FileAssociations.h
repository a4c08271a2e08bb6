#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Binding the two skin file types (*.msf, *.tsf) to this program, for the
// current user only, so that no administrator rights are needed.
//
// On Windows the keys go into the user's registry of file classes
// (HKEY_CURRENT_USER\Software\Classes). Elsewhere the program installs its
// desktop entry, its MIME description and a thumbnailer into the user's
// freedesktop data folder.

// The user's file associations on this system, for the running program.
// False with the reason in `error` when something could not be written or
// removed. `builtinImage`: the picture thumbnails of contact-list skins draw
// "*%.tga" names with (the options' choice; empty: none).
bool RegisterFileAssociations(QString *error = nullptr, const QString &builtinImage = QString());
bool RemoveFileAssociations(QString *error = nullptr);

// ---------------------------------------------------------------------------
// Windows: the registry of file classes, through a seam that tests can
// observe on any system.

// Key paths are relative to HKEY_CURRENT_USER\Software\Classes and use "\"
// between their parts; an empty value name is the key's default value.
class IClassesRegistry
{
public:
    virtual ~IClassesRegistry() = default;
    // Creates the key (and its missing parents) and writes a text value.
    virtual bool SetValue(const QString &key, const QString &name, const QString &value) = 0;
    // True when the value is absent afterwards.
    virtual bool DeleteValue(const QString &key, const QString &name) = 0;
    // The key with everything under it; true when it is absent afterwards.
    virtual bool DeleteTree(const QString &key) = 0;
    // Deletes the key when it holds no value and no sub-key.
    virtual void DeleteKeyIfEmpty(const QString &key) = 0;
    // Tells the shell that file associations changed.
    virtual void NotifyAssociationsChanged() = 0;
};

// For "msf" and "tsf": ".E\OpenWithProgids" value "QEL.E" (empty text),
// "QEL.E\DefaultIcon" = P + ",0", "QEL.E\Shell\Open" = "Tavrelle",
// "QEL.E\Shell\Open\command" = "\"P\" \"%1\"", where P is `programPath` with
// Windows separators; then the shell notification.
bool RegisterClassesAssociations(IClassesRegistry &registry,
                                 const QString &programPath,
                                 QString *error = nullptr);
// Deletes "QEL.E" with everything under it and the value "QEL.E" of
// ".E\OpenWithProgids" (and those two keys when that leaves them empty);
// then the shell notification.
bool RemoveClassesAssociations(IClassesRegistry &registry, QString *error = nullptr);

// ---------------------------------------------------------------------------
// Freedesktop systems.

// Finds and runs the database tools; tests replace both.
struct TDesktopTools
{
    // Full path of a program found on PATH, empty when there is none.
    std::function<QString(const QString &program)> Find;
    // Runs a program with arguments (no shell) and waits for it.
    std::function<void(const QString &program, const QStringList &arguments)> Run;
};
TDesktopTools SystemDesktopTools();

// The desktop entry, the MIME description and the thumbnailer of the
// program, installed into a data folder ("applications/tavrelle.desktop",
// "mime/packages/tavrelle-mime.xml", "thumbnailers/tavrelle.thumbnailer"),
// with update-mime-database and update-desktop-database run on their folders
// when those tools exist.
class TFreedesktopAssociations
{
public:
    TFreedesktopAssociations(const QString &dataHome,
                             const QString &editorPath,
                             const QString &cliPath,
                             TDesktopTools tools = SystemDesktopTools());

    // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
    static QString UserDataHome();

    // Writes the three files (the same files each time) and updates the
    // databases.
    bool Register(QString *error = nullptr) const;
    // Removes the three files and updates the databases again.
    bool Remove(QString *error = nullptr) const;

    // The picture the thumbnailer passes as --builtin-image (empty: none).
    void SetBuiltinImage(const QString &path) { m_builtinImage = path; }

    // The full paths of the three files.
    QStringList InstalledFiles() const;
    // The text of each file as Register writes it, in InstalledFiles order.
    QStringList FileTexts() const;

private:
    void UpdateDatabases() const;

    QString m_dataHome;
    QString m_editorPath;
    QString m_cliPath;
    QString m_builtinImage;
    TDesktopTools m_tools;
};

// True when the package that installed the program in `programDir` registered
// the skin types for every user: the program is an installed copy and the
// share folder above its data holds the desktop entry, the MIME description
// and the thumbnailer. Registering again for the user would only shadow them
// with a second copy, so RegisterFileAssociations then does nothing.
bool PackageRegisteredAssociations(const QString &programDir);

// `path` as one argument of a desktop entry's Exec key: quoted when it holds
// a reserved character, with the key's escapes ("%" as "%%").
QString DesktopExecArgument(const QString &path);
