// Loading and saving contact-list skins: the plug-in's default skin read in
// place from ../shared/skins (skipped when absent), a maximal skin of every
// object kind with every state drawn from images, and a skin of 1000 frame
// buttons. Goal: each at most 50 ms. Beside each, its floor: reading the same
// file into lines and key-value pairs (floor/skin/read/NAME).
//
// Names: skin/load/NAME, skin/save/NAME, floor/skin/read/NAME.
//
// Beside each save, its peer floor/skin/save-plain/NAME: the same text and
// images written straight into place, as a save without lock, staging and
// journal would. skin/save-new/NAME and floor/skin/save-plain-new/NAME do the
// same into a new folder each time, so that every image is written. Goal:
// each save of the maximal skin at most 1.2 x its peer.
//
// skin/check/20k-selectors: the check of a skin of 20 000 selectors that all
// shadow one another (about what a one-megabyte skin holds), goal < 0.2 s.

#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCheck.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/ToolBarButtons.h"
#include "core/ImageLoader.h"
#include "core/IniFile.h"
#include "core/MessageBoxes.h"
#include "core/TextCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// Messages of a skin that is fine are never shown; anything else would only
// slow the run down.
class TSilentBoxes : public IMessageBoxes
{
public:
    int Show(const QString &, const QString &, TMsgDlgType) override { return mrOk; }
    int Ask(const QString &, TMsgDlgType, TMsgDlgButtons buttons, const QStringList &) override
    {
        return FirstButtonResult(buttons);
    }
};

QTemporaryDir &Scratch()
{
    static QTemporaryDir scratch;
    return scratch;
}

QString ScratchPath(const QString &relative)
{
    return Scratch().path() + u'/' + relative;
}

std::unique_ptr<TModernSkinManager> NewManager(const QString &name)
{
    const QString root = ScratchPath(name + QStringLiteral("/"));
    QDir().mkpath(root + QStringLiteral("Work"));
    auto manager = std::make_unique<TModernSkinManager>(root + QStringLiteral("Work/"));
    manager->SetWorkRoot(root + QStringLiteral("WorkRoot/"));
    manager->SetLeftFreeSpace(5);
    manager->SetTopFreeSpace(20);
    manager->SetRightFreeSpace(5);
    manager->SetBottomFreeSpace(5);
    return manager;
}

// The plug-in's default skin, or "" when the real skins are not there.
QString RealSkin()
{
    for (const char *up : { "/../shared/skins", "/../../shared/skins" }) {
        const QString file = QStringLiteral(TAVRELLE_SOURCE_DIR) + QLatin1String(up)
            + QStringLiteral("/msf/reVistaRemixed/skin.msf");
        if (QFileInfo(file).isFile())
            return QDir::cleanPath(file);
    }
    return QString();
}

QString BuiltinImageOf(const QString &skin)
{
    return QFileInfo(skin).absolutePath() + QStringLiteral("/builtin/back.tga");
}

// Every object kind, every state with a graphic: images stretched and tiled,
// solid colours, twelve rows of every kind and two buttons in every family.
QString MaximalSkin()
{
    static QString file;
    if (!file.isEmpty())
        return file;
    auto manager = NewManager(QStringLiteral("maximal-source"));
    TModernSkinManager &m = *manager;
    const QStringList images { QStringLiteral("a.png"),
                               QStringLiteral("b.png"),
                               QStringLiteral("c.png") };
    for (int i = 0; i < images.size(); ++i) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(qRgba(60 * i, 120, 200 - 50 * i, 255));
        image.save(m.QelWorkDir() + images[i]);
    }
    int next = 0;
    auto graphic = [&] {
        TParametrs state;
        if (++next % 4 == 0) {
            state.StrethMethod = QStringLiteral("Solid");
            state.ColorSolid = true;
            state.T = quint16(next % 256);
            state.Color = MakeColor(quint8(state.T), 0, 0);
            return state;
        }
        state.FileName = images[next % 3];
        state.StrethMethod = next % 2 ? QStringLiteral("TileBoth") : QStringLiteral("StretchBoth");
        state.L = state.T = state.R = state.B = 4;
        return state;
    };
    m.Window()->SetParametrsStruct(graphic());
    for (int index = eiToolBarBG; index <= eiSelectedObject; ++index)
        m.GetSOof(m.CreateObject(index, QString()))->SetParametrsStruct(graphic());
    m.CreateObject(eiToolBarButtons, QString());
    for (int state = 1; state <= 3; ++state)
        m.ToolBarButtons()->SetParametrsStruct(state, graphic());
    for (int index = eiViewModeCurrent; index <= eiViewModeReset; ++index)
        for (int state = 1; state <= 3; ++state)
            m.GetHOof(m.CreateObject(index, QString()))->SetParametrsStruct(state, graphic());
    const char *rowTypes[]
        = { "Type=Contact", "Type=MetaContact", "Type=SubContact", "Type=Group" };
    for (int row = 0; row < 12; ++row) {
        const QString conditions
            = QLatin1String(rowTypes[row % 4]) + QStringLiteral(",Odd=True,Index=%1").arg(row);
        const QString name = m.CreateObject(eiRowElement,
                                            QStringLiteral("ClElement:Cl,")
                                                + QStringList(6, DefaultDescriptor).join(u',')
                                                + u',' + conditions);
        for (int state = 1; state <= 6; ++state)
            m.CL()->SetParametrsStruct(name, state, graphic());
    }
    for (int index = eiCloseButton; index <= eiUserButton; ++index) {
        for (int n = 0; n < 2; ++n) {
            const QString name
                = m.CreateObject(index, n ? QStringLiteral("sSwitch") : QStringLiteral("sPush"));
            TModernButtonsList *family = m.GetBLof(name);
            const int states = family->GetType(name).toUpper() == QLatin1String("SSWITCH") ? 6 : 3;
            for (int state = 1; state <= states; ++state)
                family->SetParametrsStruct(name, state, graphic());
        }
    }
    QDir().mkpath(ScratchPath(QStringLiteral("maximal")));
    file = ScratchPath(QStringLiteral("maximal/Maximal.msf"));
    m.SaveSkin(file, true);
    return file;
}

// 1000 push buttons bound to the right edge, one solid state each.
QString ManyButtonsSkin()
{
    static QString file;
    if (!file.isEmpty())
        return file;
    QStringList lines { QStringLiteral("[ModernSkin]") };
    for (int i = 0; i < 1000; ++i) {
        lines << QStringLiteral("$B%1=sGlyph,Solid,%2,40,80,255").arg(i).arg(i % 256);
        lines << QStringLiteral("@%1=s$B%1:MButton,ID=b%1").arg(i);
        lines << QStringLiteral("#b%1=sPush,CLIST/HK/CloseMiranda,%2,%3,%4,%5,R-R--,0,0,Close")
                     .arg(i)
                     .arg(-30 - i % 150)
                     .arg(i % 400)
                     .arg(-10 - i % 150)
                     .arg(i % 400 + 20);
    }
    QDir().mkpath(ScratchPath(QStringLiteral("many/Many")));
    file = ScratchPath(QStringLiteral("many/Many.msf"));
    WriteCp1251Lines(file, lines);
    return file;
}

// Loads the skin into a fresh manager each time; making and freeing the
// manager is not timed, nor is the decoded-picture cache kept between runs.
void LoadSkin(benchmark::State &state, const QString &file, const QString &builtinImage)
{
    if (file.isEmpty()) {
        state.SkipWithError("the real skins (../shared/skins) are not there");
        return;
    }
    TSilentBoxes boxes;
    SetMessageBoxes(&boxes);
    for (auto _ : state) {
        state.PauseTiming();
        TImageLoader::ClearCache();
        auto manager = NewManager(QStringLiteral("load"));
        if (!builtinImage.isEmpty())
            manager->SetBuiltinImage(builtinImage);
        state.ResumeTiming();
        const bool loaded = manager->LoadSkin(file);
        state.PauseTiming();
        if (!loaded)
            state.SkipWithError("the skin was refused");
        manager.reset();
        state.ResumeTiming();
    }
    SetMessageBoxes(nullptr);
}

// Loads the skin once into a manager of its own, then saves it again and
// again by `save`: the manager, the skin file to write and its resource
// folder (both in a folder of the run's own). With `fresh`, each save goes
// into a new folder, so that every image is written, not only the skin file.
using TSaveOnce = std::function<void(TModernSkinManager &, const QString &, const QString &)>;

void RepeatSave(benchmark::State &state,
                const QString &file,
                const QString &builtinImage,
                const QString &name,
                bool fresh,
                const TSaveOnce &save)
{
    if (file.isEmpty()) {
        state.SkipWithError("the real skins (../shared/skins) are not there");
        return;
    }
    TSilentBoxes boxes;
    SetMessageBoxes(&boxes);
    auto manager = NewManager(name);
    if (!builtinImage.isEmpty())
        manager->SetBuiltinImage(builtinImage);
    if (!manager->LoadSkin(file))
        state.SkipWithError("the skin was refused");
    int run = 0;
    const auto folderOf
        = [&] { return ScratchPath(name + QStringLiteral("-out-%1/").arg(fresh ? ++run : 0)); };
    QString folder = folderOf();
    for (auto _ : state) {
        if (fresh)
            folder = folderOf();
        save(*manager,
             folder + QFileInfo(file).fileName(),
             folder + QFileInfo(file).completeBaseName() + u'/');
    }
    SetMessageBoxes(nullptr);
}

// Saves a loaded skin again and again (the file and its resource folder).
void SaveSkin(benchmark::State &state, const QString &file, const QString &builtinImage, bool fresh)
{
    RepeatSave(state,
               file,
               builtinImage,
               fresh ? QStringLiteral("save-new") : QStringLiteral("save"),
               fresh,
               [](TModernSkinManager &manager, const QString &out, const QString &) {
                   manager.SaveSkin(out, false);
               });
}

// The peer of a save: what a plain save writes without lock, staging or
// journal. The same skin text and every file of the work folder (the images
// the save copies) each go straight into place through QSaveFile.
void SavePlain(benchmark::State &state,
               const QString &file,
               const QString &builtinImage,
               bool fresh)
{
    auto writeWhole = [&](const QString &target, const QByteArray &bytes) {
        QSaveFile output(target);
        if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size()
            || !output.commit())
            state.SkipWithError("the plain save failed");
    };
    RepeatSave(state,
               file,
               builtinImage,
               fresh ? QStringLiteral("save-plain-new") : QStringLiteral("save-plain"),
               fresh,
               [&](TModernSkinManager &manager, const QString &out, const QString &resources) {
                   QDir().mkpath(resources);
                   const QStringList lines
                       = manager.SkinFileLines(false, QDateTime::currentDateTime());
                   writeWhole(out, EncodeTextLines(lines, manager.FileLayout()));
                   const QDir work(manager.QelWorkDir());
                   for (const QString &image : work.entryList(QDir::Files | QDir::Hidden)) {
                       QFile source(work.filePath(image));
                       if (!source.open(QIODevice::ReadOnly))
                           state.SkipWithError("an image cannot be read");
                       writeWhole(resources + image, source.readAll());
                   }
               });
}

// The floor: the file read into lines and its key-value pairs.
void ReadFile(benchmark::State &state, const QString &file)
{
    if (file.isEmpty()) {
        state.SkipWithError("the real skins (../shared/skins) are not there");
        return;
    }
    for (auto _ : state) {
        QString text;
        ReadTextFile(file, text);
        TIniFile ini;
        ini.LoadFromText(text);
        benchmark::DoNotOptimize(ini.Sections().size());
    }
}

// The built-in picture a skin is drawn with, when it uses one.
QString BuiltinOf(const QString &file, bool builtin)
{
    return builtin && !file.isEmpty() ? BuiltinImageOf(file) : QString();
}

void Register(const char *name, QString (*skin)(), bool builtin)
{
    const std::string n(name);
    benchmark::RegisterBenchmark(("skin/load/" + n).c_str(), [=](benchmark::State &state) {
        const QString file = skin();
        LoadSkin(state, file, BuiltinOf(file, builtin));
    })->Unit(benchmark::kMillisecond);
    // Saves into the folder of the last save (its images in place already)
    // and into a new folder each time (every image written), each beside
    // its plain peer.
    for (const bool fresh : { false, true }) {
        const std::string kind = fresh ? "save-new" : "save";
        const std::string plain = fresh ? "save-plain-new" : "save-plain";
        benchmark::RegisterBenchmark(("skin/" + kind + "/" + n).c_str(),
                                     [=](benchmark::State &state) {
                                         const QString file = skin();
                                         SaveSkin(state, file, BuiltinOf(file, builtin), fresh);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("floor/skin/" + plain + "/" + n).c_str(),
                                     [=](benchmark::State &state) {
                                         const QString file = skin();
                                         SavePlain(state, file, BuiltinOf(file, builtin), fresh);
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("floor/skin/read/" + n).c_str(), [=](benchmark::State &state) {
        ReadFile(state, skin());
    })->Unit(benchmark::kMillisecond);
}

// One glyph and 20 000 selectors naming it with the same conditions: every
// selector after the first is shadowed by the first.
void CheckManySelectors(benchmark::State &state)
{
    QStringList lines { QStringLiteral("[Skin_Description_Section]"),
                        QStringLiteral("Name=check"),
                        QStringLiteral("[Objects]"),
                        QStringLiteral("$Row=Glyph,Solid,0,0,255,255") };
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("@%1=s$Row:CL,ID=Row,Type=Contact,Status=ONLINE").arg(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckModernSkin(lines, {}).size());
}

const bool Registered = [] {
    benchmark::RegisterBenchmark("skin/check/20k-selectors", CheckManySelectors)
        ->Unit(benchmark::kMillisecond);
    Register("reVistaRemixed", RealSkin, true);
    Register("maximal", MaximalSkin, false);
    Register("many-buttons", ManyButtonsSkin, false);
    return true;
}();

} // namespace
