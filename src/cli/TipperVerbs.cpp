/*
 * Runs info, render, resave and check for tooltip skins. Unlike the contact-list verbs, these
 * parse their arguments by hand and accept no --builtin-image, each verb allowing only its own
 * flags. info, render and resave load the skin through TLoadedTipper inside Guarded, which leases
 * a work folder, builds a tooltip manager of the fixed tip size there and loads the file. check
 * only reads the skin's text and runs the tooltip checker on its lines with the skin's folder.
 * RenderTipperSkin is the drawing step that render shares with the thumbnail verb.
 */
#include "cli/TipperVerbs.h"
#include "cli/OrderedJson.h"

#include "cli/Verbs.h"
#include "core/Errors.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "core/FileServices.h"
#include "core/TextCodec.h"
#include "core/WorkFolderLease.h"
#include "tooltip/TipperSkinCheck.h"
#include "tooltip/TypperSkinManager.h"

#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Prints the verb's usage line and yields CliBadArguments, exit code 2.
int BadArguments(const char *verb, const char *usage)
{
    return CliError(verb, QStringLiteral("usage: tavrelle-cli %1 %2").arg(verb, usage),
                    CliBadArguments);
}

// A fresh tooltip manager on its own temporary work folder, never the
// editor's, with a skin loaded into it.
class TLoadedTipper
{
public:
    // Only m_work is set up here, from its member initializer; the manager is built in Load.
    explicit TLoadedTipper(const char *verb)
        : m_verb(verb)
    {}

    // CliSuccess, or the exit code after a message on stderr: a missing
    // input is a bad argument, a file the manager refuses a failure. A bad
    // colour text only warns: every other value is loaded and the verb goes on.
    int Load(const QString &fileName)
    {
        // A missing input is reported before the work folder is checked or a manager built.
        if (!EntryExists(fileName))
            return CliError(m_verb, QStringLiteral("%1: no such file").arg(fileName),
                            CliBadArguments);
        if (!m_work.IsValid())
            return CliError(m_verb, QStringLiteral("cannot create a temporary work folder"),
                            CliFailure);
        // The manager is sized to the fixed tooltip dimensions and works inside the leased folder.
        m_manager = std::make_unique<TTypperSkinManager>(TTypperSkinManager::TipWidth,
                                                         TTypperSkinManager::TipHeight,
                                                         m_work.Path());
        // The try covers only LoadSkin, so only its EConvertError is turned into a warning; any
        // other exception reaches the verb's Guarded.
        try {
            // An empty LoadError gets a generic message naming the file; otherwise the manager's
            // own text is printed as it is.
            if (!m_manager->LoadSkin(fileName))
                return CliError(
                    m_verb,
                    m_manager->LoadError().isEmpty()
                        ? QStringLiteral("%1: not a tooltip skin (it needs at least two sections)")
                              .arg(fileName)
                        : m_manager->LoadError(),
                    CliFailure);
        } catch (const EConvertError &error) {
            // CliError's result is dropped, so the message is printed but the exit code stays
            // CliSuccess.
            CliError(m_verb,
                     QStringLiteral("warning: %1: %2").arg(fileName, QString::fromUtf8(error.what())));
        }
        return CliSuccess;
    }

    // Dereferences m_manager, so it is valid only once Load has created the manager; callers use
    // it only after CliSuccess.
    TTypperSkinManager &Manager() { return *m_manager; }

private:
    const char *m_verb;
    TWorkFolderLease m_work { CliWorkRoot(), QStringLiteral("run-") };
    // Declared after m_work, so it is destroyed before the lease.
    std::unique_ptr<TTypperSkinManager> m_manager;
};

// One picture slot, printed in the key order given here; the four edges are cast to int.
TJson PictureSlotJson(const TTipperStruct &slot)
{
    return TJson::Object({{QStringLiteral("Image"), slot.FileName},
                          {QStringLiteral("TM"), slot.StrethMethod},
                          {QStringLiteral("Left"), int(slot.L)},
                          {QStringLiteral("Top"), int(slot.T)},
                          {QStringLiteral("Right"), int(slot.R)},
                          {QStringLiteral("Bottom"), int(slot.B)}});
}

// The three style flags are cast to bool so they print as JSON true or false.
TJson FontJson(const TTipperFont &font)
{
    return TJson::Object({{QStringLiteral("Name"), font.Name},
                          {QStringLiteral("Face"), font.Face},
                          {QStringLiteral("Color"), font.Color},
                          {QStringLiteral("Size"), int(font.Size)},
                          {QStringLiteral("Bold"), bool(font.BOLD)},
                          {QStringLiteral("Italic"), bool(font.ITALIC)},
                          {QStringLiteral("Underline"), bool(font.UNDERLINE)}});
}

// fonts is always an array of four entries in the order title, label, value, tray title, and the
// top-level keys print in the order below, kind "tsf" first.
TJson SkinJson(const TTypperSkinManager &skin)
{
    const TJson about = TJson::Object({{QStringLiteral("Author"), skin.Author()},
                                       {QStringLiteral("Contact"), skin.Contact()},
                                       {QStringLiteral("URL"), skin.URL()},
                                       {QStringLiteral("Preview"), skin.Preview()}});
    const TJson fonts = TJson::Array({FontJson(skin.GetTitleFont()),
                                      FontJson(skin.GetLabelFont()),
                                      FontJson(skin.GetValueFont()),
                                      FontJson(skin.GetTrayTitleFont())});
    const TJson appearance = TJson::Object({
        {QStringLiteral("GeneralPadding"), int(skin.GeneralPadding())},
        {QStringLiteral("TitleIndent"), int(skin.TitleIndent())},
        {QStringLiteral("TextIndent"), int(skin.TextIndent())},
        {QStringLiteral("ValueIndent"), int(skin.ValueIndent())},
        {QStringLiteral("TextPadding"), int(skin.TextPadding())},
        {QStringLiteral("OuterAvatarPadding"), int(skin.OuterAvatarPadding())},
        {QStringLiteral("InnerAvatarPadding"), int(skin.InnerAvatarPadding())},
        {QStringLiteral("SidebarWidth"), int(skin.GetSidebarWidth())},
        {QStringLiteral("Opacity"), int(skin.Opacity())}});
    return TJson::Object({{QStringLiteral("kind"), QStringLiteral("tsf")},
                          {QStringLiteral("about"), about},
                          {QStringLiteral("background"), PictureSlotJson(skin.GetBackgroundStruct())},
                          {QStringLiteral("sidebar"), PictureSlotJson(skin.GetSidebarStruct())},
                          {QStringLiteral("fonts"), fonts},
                          {QStringLiteral("dividerColor"), skin.DividerColor()},
                          {QStringLiteral("appearance"), appearance},
                          {QStringLiteral("coloring"), bool(skin.Coloring())}});
}

// Runs a verb body; an unexpected failure becomes exit code 1, never a crash.
template <typename Body>
int Guarded(const char *verb, Body body)
{
    try {
        // Only exceptions derived from std::exception are caught; a verb's own exit code is
        // returned unchanged.
        return body();
    } catch (const std::exception &error) {
        return CliError(verb, QString::fromUtf8(error.what()), CliFailure);
    }
}

} // namespace

int RunTipperInfo(const QStringList &args)
{
    const char *verb = "info";
    // Exactly one argument, the skin, and it may not start with "--"; any option, --builtin-image
    // included, is a usage error.
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return BadArguments(verb, "SKIN.tsf");
    return Guarded(verb, [&] {
        TLoadedTipper tipper(verb);
        if (const int code = tipper.Load(args.first()); code != CliSuccess)
            return code;
        // One compact JSON line plus a newline, written as raw bytes and flushed at once.
        const QByteArray json
            = SkinJson(tipper.Manager()).ToText() + '\n';
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fflush(stdout);
        // The cast keeps every return of the lambda the same type for its deduced return type.
        return int(CliSuccess);
    });
}

int RunTipperRender(const QStringList &args)
{
    const char *verb = "render";
    const char *usage = "SKIN.tsf OUT.png [--fast] [--no-background]";
    QStringList files;
    bool fast = false;
    bool noBackground = false;
    // Flags may appear anywhere and repeat; any other "--" argument is refused, and the rest are
    // taken as files in order.
    for (const QString &arg : args) {
        if (arg == QLatin1String("--fast"))
            fast = true;
        else if (arg == QLatin1String("--no-background"))
            noBackground = true;
        else if (arg.startsWith(QLatin1String("--")))
            return BadArguments(verb, usage);
        else
            files << arg;
    }
    // Exactly an input and an output: "a.tsf out.png --fast" gives files ["a.tsf","out.png"] and
    // fast true.
    if (files.size() != 2)
        return BadArguments(verb, usage);
    return Guarded(verb, [&] {
        QImage picture;
        if (const int code = RenderTipperSkin(verb, files.at(0), fast, noBackground, picture);
            code != CliSuccess)
            return code;
        // Saved as PNG whatever OUT's extension; nothing is written if loading or drawing failed.
        if (!picture.save(files.at(1), "PNG"))
            return CliError(verb, QStringLiteral("%1: cannot write the picture").arg(files.at(1)),
                            CliFailure);
        return int(CliSuccess);
    });
}

int RenderTipperSkin(const char *verb,
                     const QString &fileName,
                     bool fast,
                     bool noBackground,
                     QImage &picture)
{
    // Manager and work folder are local to this call; only the QImage in picture outlives them.
    TLoadedTipper tipper(verb);
    if (const int code = tipper.Load(fileName); code != CliSuccess)
        return code;
    TTypperSkinManager &skin = tipper.Manager();
    // Per render's usage text, --fast makes the manager sample nearest-neighbour.
    if (fast)
        skin.SetHighRender(true);
    // A null QImage clears the backdrop bitmap, so the tooltip is drawn without it.
    if (noBackground)
        skin.BG()->SetBitmap(QImage());
    picture = skin.MRender()->RenderToImage();
    return CliSuccess;
}

int RunTipperResave(const QStringList &args)
{
    const char *verb = "resave";
    // Two positional arguments and no options at all.
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--"))
        || args.at(1).startsWith(QLatin1String("--")))
        return BadArguments(verb, "IN.tsf OUT.tsf");
    return Guarded(verb, [&] {
        TLoadedTipper tipper(verb);
        if (const int code = tipper.Load(args.at(0)); code != CliSuccess)
            return code;
        QString error;
        // The output path goes to SaveSkin as given, not made absolute; on failure the manager's
        // error text is printed after OUT's name.
        if (!tipper.Manager().SaveSkin(args.at(1), false, &error))
            return CliError(verb, QStringLiteral("%1: %2").arg(args.at(1), error), CliFailure);
        return int(CliSuccess);
    });
}

int RunTipperCheck(const QStringList &args)
{
    const char *verb = "check";
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return BadArguments(verb, "SKIN.tsf");
    // check does not load the skin into a manager or run inside Guarded; the lines go to
    // CheckTipperSkin together with the absolute folder that holds the skin file.
    const QString fileName = args.first();
    QString text;
    // A non-zero code from reading the text is returned before any check runs.
    if (const int refused = ReadSkinText(verb, fileName, text))
        return refused;
    return PrintSkinIssues(fileName,
                           CheckTipperSkin(SplitLines(text), QFileInfo(fileName).absolutePath()));
}
