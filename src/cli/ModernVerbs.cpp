#include "cli/ModernVerbs.h"
#include "cli/OrderedJson.h"

#include "cli/Verbs.h"
#include "contactlist/ModernSkinManager.h"
#include "core/QelImage.h"
#include "core/QelRender.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

int BadArguments(const char *verb, const char *usage)
{
    return CliError(
        verb, QStringLiteral("usage: tavrelle-cli %1 %2").arg(verb, usage), CliBadArguments);
}

// The positional arguments and the flags of a verb; false when an option is
// not one of `known`.
bool SplitArguments(const QStringList &args,
                    const QStringList &known,
                    QStringList &files,
                    QStringList &flags)
{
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
    explicit TLoadedModernSkin(const char *verb)
        : m_verb(verb)
    {
    }

    // The exit code of a failed load, or CliSuccess.
    int Load(const QString &fileName)
    {
        if (!QFileInfo(fileName).isFile())
            return CliError(
                m_verb, QStringLiteral("%1: no such file").arg(fileName), CliBadArguments);
        if (!m_work.isValid())
            return CliError(
                m_verb, QStringLiteral("cannot create a temporary work folder"), CliFailure);
        const QString root = m_work.path() + QLatin1Char('/');
        m_manager = std::make_unique<TModernSkinManager>(root);
        m_manager->SetWorkRoot(root + QStringLiteral("WorkDir/"));
        m_manager->SetLeftFreeSpace(5);
        m_manager->SetTopFreeSpace(20);
        m_manager->SetRightFreeSpace(5);
        m_manager->SetBottomFreeSpace(5);
        // A refused skin has already printed the load's message on stderr.
        return m_manager->LoadSkin(fileName) ? int(CliSuccess) : int(CliFailure);
    }

    TModernSkinManager &Manager() { return *m_manager; }

private:
    const char *m_verb;
    QTemporaryDir m_work;
    std::unique_ptr<TModernSkinManager> m_manager;
};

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
        return body();
    } catch (const std::exception &error) {
        return CliError(verb, QString::fromUtf8(error.what()), CliFailure);
    }
}

} // namespace

int RunModernInfo(const QStringList &args)
{
    const char *verb = "info";
    QStringList files, flags;
    if (!SplitArguments(args, {}, files, flags) || files.size() != 1)
        return BadArguments(verb, "SKIN.msf");
    return Guarded(verb, [&] {
        TLoadedModernSkin skin(verb);
        if (const int code = skin.Load(files.first()))
            return code;
        const QByteArray json
            = SkinJson(skin.Manager()).ToText() + '\n';
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fflush(stdout);
        return int(CliSuccess);
    });
}

int RunModernRender(const QStringList &args)
{
    const char *verb = "render";
    QStringList files, flags;
    if (!SplitArguments(
            args, { QStringLiteral("--fast"), QStringLiteral("--no-background") }, files, flags)
        || files.size() != 2)
        return BadArguments(verb, "SKIN.msf OUT.png [--fast] [--no-background]");
    return Guarded(verb, [&] {
        QImage picture;
        if (const int code = RenderModernSkin(verb,
                                              files.at(0),
                                              flags.contains(QStringLiteral("--fast")),
                                              flags.contains(QStringLiteral("--no-background")),
                                              picture))
            return code;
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
                     QImage &picture)
{
    TLoadedModernSkin skin(verb);
    if (const int code = skin.Load(fileName))
        return code;
    TModernSkinManager &manager = skin.Manager();
    if (fast)
        manager.SetHighRender(true);
    if (noBackground)
        manager.BG()->SetBitmap(QImage());
    picture = manager.MRender()->RenderToImage();
    return CliSuccess;
}

int RunModernResave(const QStringList &args)
{
    const char *verb = "resave";
    QStringList files, flags;
    if (!SplitArguments(args, { QStringLiteral("--new") }, files, flags) || files.size() != 2)
        return BadArguments(verb, "IN.msf OUT.msf [--new]");
    return Guarded(verb, [&] {
        TLoadedModernSkin skin(verb);
        if (const int code = skin.Load(files.at(0)))
            return code;
        // A failed write raises ESkinWriteError, which Guarded reports.
        skin.Manager().SaveSkin(QFileInfo(files.at(1)).absoluteFilePath(),
                                flags.contains(QStringLiteral("--new")));
        return int(CliSuccess);
    });
}
