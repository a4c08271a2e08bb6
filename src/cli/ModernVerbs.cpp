/*
 * Runs the info, render, resave and check verbs for contact-list skins. Each Run function first
 * splits its arguments with SplitArguments, which pulls out --builtin-image through
 * TakeValueOption before sorting the rest into positional files and known flags; any mismatch ends
 * in BadArguments. info, render and resave then run their body inside Guarded, where a
 * TLoadedModernSkin leases a temporary work folder, builds a manager there and loads the skin, and
 * the verb reads, draws or saves through that manager. check never builds a manager: it reads the
 * skin's text and runs the checker on its lines.
 */
#include "cli/ModernVerbs.h"
#include "cli/MirandaVerbs.h"
#include "cli/OrderedJson.h"

#include "cli/Verbs.h"
#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ModernSkinManager.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/FileServices.h"
#include "core/TextCodec.h"
#include "core/WorkFolderLease.h"

#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Prints "usage: tavrelle-cli VERB USAGE" through CliError and yields CliBadArguments, so every
// argument mistake in these verbs ends with exit code 2.
int BadArguments(const char *verb, const char *usage)
{
    return CliError(
        verb, QStringLiteral("usage: tavrelle-cli %1 %2").arg(verb, usage), CliBadArguments);
}

// The option's spelling, kept in one place and used through TakeBuiltinImageOption.
const QString BuiltinImageOption = QStringLiteral("--builtin-image");

// The positional arguments, the flags and the built-in image of a verb;
// false when an option is not one of `known` or lacks its value.
bool SplitArguments(const QStringList &verbArgs,
                    const QStringList &known,
                    QStringList &files,
                    QStringList &flags,
                    QString *builtinImage = nullptr)
{
    // Works on a copy, so the caller's list keeps --builtin-image and its value; for "a.msf
    // --builtin-image img.tga --fast" the loop below sees only "a.msf" and "--fast".
    QStringList args = verbArgs;
    QString image;
    // The image option is taken out before the loop because its value does not start with "--" and
    // would otherwise be counted as a file.
    if (!TakeBuiltinImageOption(args, image))
        return false;
    if (builtinImage)
        *builtinImage = image;
    // Positional arguments keep their order, so files.at(0) is the input and files.at(1) the
    // output. A repeated known flag is appended twice, which contains() later treats like one.
    // Only a double-dash prefix marks an option, so "-x" counts as a file.
    for (const QString &arg : args) {
        if (!arg.startsWith(QLatin1String("--")))
            files << arg;
        else if (known.contains(arg))
            flags << arg;
        else
            return false;
    }
    return true;
}

// A headless manager on its own temporary folders, never the editor's, with
// the editor's start-up margins, and a skin loaded into it the editor's way.
class TLoadedModernSkin
{
public:
    // Only m_work is set up here, from its member initializer; the manager is created in Load, and
    // the work folder's validity is checked there too.
    explicit TLoadedModernSkin(const char *verb)
        : m_verb(verb)
    {
    }

    // The exit code of a failed load, or CliSuccess. A built-in image is
    // given to the manager before the skin is read.
    int Load(const QString &fileName, const QString &builtinImage = QString())
    {
        // The checks run in this order, so a missing skin is reported with exit code 2 before a
        // missing built-in image, and neither creates a manager.
        if (!EntryExists(fileName))
            return CliError(
                m_verb, QStringLiteral("%1: no such file").arg(fileName), CliBadArguments);
        // CheckBuiltinImage returns 0 for an empty name, so the built-in image is optional; any
        // non-zero code is passed up unchanged.
        if (const int refused = CheckBuiltinImage(m_verb, builtinImage))
            return refused;
        if (!m_work.IsValid())
            return CliError(
                m_verb, QStringLiteral("cannot create a temporary work folder"), CliFailure);
        const QString root = m_work.Path();
        m_manager = std::make_unique<TModernSkinManager>(root);
        // The manager's work root is the subfolder WorkDir of the leased folder, so its working
        // files lie under the lease rather than the editor's folders.
        m_manager->SetWorkRoot(root + QStringLiteral("WorkDir/"));
        // The four margins are set before LoadSkin, to the editor's start-up values 5, 20, 5 and 5
        // for left, top, right and bottom.
        m_manager->SetLeftFreeSpace(5);
        m_manager->SetTopFreeSpace(20);
        m_manager->SetRightFreeSpace(5);
        m_manager->SetBottomFreeSpace(5);
        // The image path is made absolute against the current directory at the time of this call.
        if (!builtinImage.isEmpty())
            m_manager->SetBuiltinImage(QFileInfo(builtinImage).absoluteFilePath());
        // A refused skin has already printed the load's message on stderr.
        return m_manager->LoadSkin(fileName) ? int(CliSuccess) : int(CliFailure);
    }

    // Dereferences m_manager, so it is valid only once Load has created the manager; callers use
    // it only after Load returned CliSuccess.
    TModernSkinManager &Manager() { return *m_manager; }

private:
    const char *m_verb;
    // Leased when the object is built, under the CLI's work root with the prefix "run-".
    TWorkFolderLease m_work { CliWorkRoot(), QStringLiteral("run-") };
    // Declared after m_work, so it is destroyed first: the manager is gone before m_work is
    // destroyed.
    std::unique_ptr<TModernSkinManager> m_manager;
};

// Builds info's output: kind "msf", then description, margins and objects, each in the key order
// written here, which TJson keeps. Object kinds print as their integer enum values, in the order
// SkinObjects() yields them.
TJson SkinJson(const TModernSkinManager &skin)
{
    const TJson description = TJson::Object({{QStringLiteral("Name"), skin.SkinName()},
                                             {QStringLiteral("SubStyle"), skin.SkinSubStyle()},
                                             {QStringLiteral("Author"), skin.SkinAuthor()},
                                             {QStringLiteral("Contact"), skin.SkinContact()},
                                             {QStringLiteral("URL"), skin.SkinURL()},
                                             {QStringLiteral("Preview"), skin.SkinPreview()},
                                             {QStringLiteral("Description"), skin.SkinDescription()},
                                             {QStringLiteral("SkinFolder"), skin.SkinFolder()}});
    const TJson margins = TJson::Object({{QStringLiteral("left"), int(skin.LeftFreeSpace())},
                                         {QStringLiteral("top"), int(skin.TopFreeSpace())},
                                         {QStringLiteral("right"), int(skin.RightFreeSpace())},
                                         {QStringLiteral("bottom"), int(skin.BottomFreeSpace())}});
    QList<TJson> objects;
    for (const TModernSkinObjectInfo &object : skin.SkinObjects())
        objects.append(TJson::Object({{QStringLiteral("name"), object.Name},
                                      {QStringLiteral("kind"), int(object.Kind)},
                                      {QStringLiteral("command"), object.Command}}));
    return TJson::Object({{QStringLiteral("kind"), QStringLiteral("msf")},
                          {QStringLiteral("description"), description},
                          {QStringLiteral("margins"), margins},
                          {QStringLiteral("objects"), TJson::Array(objects)}});
}

// Runs a verb body; an unexpected failure becomes exit code 1, never a crash.
template<typename Body> int Guarded(const char *verb, Body body)
{
    try {
        // Only exceptions derived from std::exception are caught; the body's own return codes pass
        // through unchanged.
        return body();
    } catch (const std::exception &error) {
        return CliError(verb, QString::fromUtf8(error.what()), CliFailure);
    }
}

} // namespace

// Removes the first "NAME VALUE" pair. An absent option gives true and leaves value untouched; an
// option in last place with no value gives false. After removal, a second NAME still in the list
// makes the result false, though value already holds the first one's. Example:
// ["a.msf","--builtin-image","x.tga"] gives value "x.tga" and leaves ["a.msf"].
bool TakeValueOption(QStringList &args, const QString &name, QString &value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args.at(at + 1);
    args.remove(at, 2);
    return !args.contains(name);
}

bool TakeBuiltinImageOption(QStringList &args, QString &builtinImage)
{
    return TakeValueOption(args, BuiltinImageOption, builtinImage);
}

int CheckBuiltinImage(const char *verb, const QString &builtinImage)
{
    // An empty name means no image was asked for; otherwise only an existing regular file passes,
    // so a folder of that name is refused.
    if (builtinImage.isEmpty() || QFileInfo(builtinImage).isFile())
        return CliSuccess;
    return CliError(verb, QStringLiteral("%1: no such built-in image").arg(builtinImage));
}

int RunModernInfo(const QStringList &args)
{
    const char *verb = "info";
    QStringList files, flags;
    QString builtinImage;
    // info knows no flags besides --builtin-image, so any other "--" option, or anything but
    // exactly one file, is a usage error.
    if (!SplitArguments(args, {}, files, flags, &builtinImage) || files.size() != 1)
        return BadArguments(verb, "SKIN.msf [--builtin-image FILE]");
    return Guarded(verb, [&] {
        TLoadedModernSkin skin(verb);
        if (const int code = skin.Load(files.first(), builtinImage))
            return code;
        // One compact JSON line plus a newline, written as raw bytes with fwrite and flushed at
        // once.
        const QByteArray json
            = SkinJson(skin.Manager()).ToText() + '\n';
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fflush(stdout);
        // The cast gives every return in the lambda the type int, which its deduced return type
        // needs.
        return int(CliSuccess);
    });
}

int RunModernRender(const QStringList &args)
{
    // Checked before splitting, because --miranda and --roster are not among render's known flags
    // and would otherwise be refused as bad arguments.
    if (IsMirandaRender(args))
        return RunMirandaRender(args);
    const char *verb = "render";
    QStringList files, flags;
    QString builtinImage;
    if (!SplitArguments(args,
                        { QStringLiteral("--fast"), QStringLiteral("--no-background") },
                        files,
                        flags,
                        &builtinImage)
        || files.size() != 2)
        return BadArguments(verb,
                            "SKIN.msf OUT.png [--fast] [--no-background] [--builtin-image FILE]");
    return Guarded(verb, [&] {
        QImage picture;
        // The picture is saved only after a successful render, so a refused skin leaves no file at
        // OUT.
        if (const int code = RenderModernSkin(verb,
                                              files.at(0),
                                              flags.contains(QStringLiteral("--fast")),
                                              flags.contains(QStringLiteral("--no-background")),
                                              picture,
                                              builtinImage))
            return code;
        // Saved as PNG whatever OUT's extension.
        if (!picture.save(files.at(1), "PNG"))
            return CliError(
                verb, QStringLiteral("%1: cannot write the picture").arg(files.at(1)), CliFailure);
        return int(CliSuccess);
    });
}

int RenderModernSkin(const char *verb,
                     const QString &fileName,
                     bool fast,
                     bool noBackground,
                     QImage &picture,
                     const QString &builtinImage)
{
    // The loaded skin and its work folder live only for this call; picture is a QImage and stays
    // valid after they are gone.
    TLoadedModernSkin skin(verb);
    if (const int code = skin.Load(fileName, builtinImage))
        return code;
    TModernSkinManager &manager = skin.Manager();
    // Per render's usage text, --fast makes the manager sample nearest-neighbour.
    if (fast)
        manager.SetHighRender(true);
    // A null QImage replaces the backdrop bitmap, so the preview is drawn without the editor's
    // background picture.
    if (noBackground)
        manager.BG()->SetBitmap(QImage());
    picture = manager.MRender()->RenderToImage();
    return CliSuccess;
}

int RunModernResave(const QStringList &args)
{
    const char *verb = "resave";
    QStringList files, flags;
    QString builtinImage;
    // resave knows only --new, which reaches SaveSkin as its second argument.
    if (!SplitArguments(args, { QStringLiteral("--new") }, files, flags, &builtinImage)
        || files.size() != 2)
        return BadArguments(verb, "IN.msf OUT.msf [--new] [--builtin-image FILE]");
    // SaveSkin receives OUT resolved against the current directory, so a relative output path
    // lands where the command was run.
    return Guarded(verb, [&] {
        TLoadedModernSkin skin(verb);
        if (const int code = skin.Load(files.at(0), builtinImage))
            return code;
        // A failed write raises ESkinWriteError, which Guarded reports.
        skin.Manager().SaveSkin(QFileInfo(files.at(1)).absoluteFilePath(),
                                flags.contains(QStringLiteral("--new")));
        return int(CliSuccess);
    });
}

int RunModernCheck(const QStringList &args)
{
    const char *verb = "check";
    QStringList files, flags;
    QString builtinImage;
    if (!SplitArguments(args, {}, files, flags, &builtinImage) || files.size() != 1)
        return BadArguments(verb, "SKIN.msf [--builtin-image FILE]");
    // check runs outside Guarded and never builds a manager; it works on the skin's text alone.
    const QString fileName = files.first();
    QString text;
    // The text is read before the built-in image is checked, so an unreadable skin is reported
    // first.
    if (const int refused = ReadSkinText(verb, fileName, text))
        return refused;
    if (const int refused = CheckBuiltinImage(verb, builtinImage))
        return refused;
    const QStringList lines = SplitLines(text);
    TModernCheckOptions options;
    // The image folder the checker uses is derived from both the skin's path and its lines.
    options.ImageFolder = ModernSkinResourceFolder(fileName, lines);
    options.BuiltinImage = builtinImage;
    return PrintSkinIssues(fileName, CheckModernSkin(lines, options));
}
