#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/RenderCache.h"
#include "contactlist/ToolBarButtons.h"
#include "core/QelImage.h"
#include "core/QelRender.h"
#include "ui/MainForm.h"
#include "ui/ModernEditorPage.h"
#include "ui/ModernObjectTree.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <memory>

// The contact-list editor on a maximal skin: every single-state object, the
// tool bar, the three view-mode buttons, 30 rows with all six states and
// three buttons in each of the fourteen families, every state a 32 x 32
// picture with margins 8. The skin is loaded into the real main window,
// offscreen, and each case times one interaction:
//   editor/relayout/maximal      the preview's layout (ChangeCLFreeSpace)
//   editor/relayout/maximal-uncached   the same, every picture fitted afresh
//   editor/guide-step/maximal    one pixel of a guide drag: spin, skin, layout
//   editor/select/frame-button   selecting a frame button, every control filled
//   editor/undo/position         undo and redo of a frame button's move
//   editor/drag-snap/maximal     one step of a frame button dragged by the mouse
//                                with snapping: snapped, stored, drawn, painted
//   floor/scene/230x460          drawing the preview scene into a picture
// bench/report.py prints each case against the floor.

namespace {

constexpr int Side = 32;
constexpr int Margin = 8;
const QString Picture = QStringLiteral("state.png");

QString Descriptor()
{
    return QStringLiteral("StretchBoth,%1,%2,%2,%2,%2,255").arg(Picture).arg(Margin);
}

TParametrs State()
{
    TParametrs state;
    state.FileName = Picture;
    state.L = state.T = state.R = state.B = Margin;
    return state;
}

void WritePicture(const QString &folder)
{
    QImage image(Side, Side, QImage::Format_ARGB32);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            image.setPixel(x, y, qRgba(40 + x * 6, 90 + y * 4, 200 - x * 3, x < 2 ? 128 : 255));
    QDir().mkpath(folder);
    image.save(folder + Picture, "PNG");
}

// Builds the maximal skin once and saves it; returns the file.
QString MaximalSkinFile()
{
    static QTemporaryDir folder;
    static const QString file = [] {
        const QString work = folder.filePath(QStringLiteral("Work/"));
        WritePicture(work);
        TModernSkinManager m(work);
        m.SetWorkRoot(folder.filePath(QStringLiteral("Root/")));
        m.Window()->SetParametrsStruct(State());
        for (int index = eiToolBarBG; index <= eiSelectedObject; ++index)
            m.GetSOof(m.CreateObject(index, QString()))->SetParametrsStruct(State());
        m.CreateObject(eiToolBarButtons, QString());
        for (int state = 1; state <= 3; ++state)
            m.ToolBarButtons()->SetParametrsStruct(state, State());
        for (int index = eiViewModeCurrent; index <= eiViewModeReset; ++index) {
            TModernHardObject *button = m.GetHOof(m.CreateObject(index, QString()));
            for (int state = 1; state <= 3; ++state)
                button->SetParametrsStruct(state, State());
        }
        const char *const types[] = { "Type=Contact", "Type=Group", "Type=MetaContact" };
        for (int row = 0; row < 30; ++row) {
            QStringList states(6, Descriptor());
            m.CreateObject(eiRowElement,
                           QStringLiteral("ClElement:Cl,") + states.join(u',') + u','
                               + QLatin1String(types[row % 3]));
        }
        for (int index = eiCloseButton; index <= eiUserButton; ++index) {
            for (int k = 0; k < 3; ++k) {
                const QString name = m.CreateObject(index, QStringLiteral("sSwitch"));
                TModernButtonsList *family = m.GetBLof(name);
                for (int state = 1; state <= 6; ++state) // push buttons take three
                    family->SetParametrsStruct(name, state, State());
                family->SetPosAndSize(name, 10 + 40 * k, 30 + 28 * (index % 14), 24, 24);
            }
        }
        m.SetLeftFreeSpace(5);
        m.SetTopFreeSpace(20);
        m.SetRightFreeSpace(5);
        m.SetBottomFreeSpace(5);
        m.SetSkinFolder(QStringLiteral("MaximalRes"));
        const QString saved = folder.filePath(QStringLiteral("Maximal.msf"));
        m.SaveSkin(saved, true);
        return saved;
    }();
    return file;
}

// The main window with the maximal skin loaded, on folders of its own.
class TEditorBench
{
public:
    TEditorBench()
    {
        TMainFormOptions options;
        options.ProgramDir = m_folder.filePath(QStringLiteral("Program/"));
        options.SettingsFile = m_folder.filePath(QStringLiteral("Program/Settings.ops"));
        options.WorkDir = m_folder.filePath(QStringLiteral("Program/WorkDir/"));
        options.StartMemoryTrim = false;
        QDir().mkpath(options.ProgramDir);
        m_form = std::make_unique<TMainForm>(options);
        m_form->ModernLoadSkin(MaximalSkinFile());
    }
    ~TEditorBench() { m_form->close(); }

    TModernSkinManager &Manager() { return *m_form->ModernManager(); }
    TModernEditorPage &Page() { return *m_form->ModernPage(); }
    QWidget *Find(const char *name) { return m_form->findChild<QWidget *>(QLatin1String(name)); }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TMainForm> m_form;
};

void SendMouse(QWidget *widget, QEvent::Type type, QPoint pos)
{
    QMouseEvent event(type,
                      QPointF(pos),
                      widget->mapToGlobal(QPointF(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The layout with nothing changed: every drawing is taken from the render
// cache, the places are worked out again.
void Relayout(benchmark::State &state)
{
    TEditorBench bench;
    for (auto _ : state)
        bench.Manager().ChangeCLFreeSpace();
}

// The same with every picture fitted afresh (after a quality change, or
// the first layout of a loaded skin).
void RelayoutUncached(benchmark::State &state)
{
    TEditorBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        DropRenderedStates();
        state.ResumeTiming();
        bench.Manager().ChangeCLFreeSpace();
    }
}

// The top guide dragged down one pixel a step, from 20 to 400, each step a
// list height not drawn before: the objects whose size follows the list are
// fitted afresh, the others come from the cache.
void GuideStep(benchmark::State &state)
{
    TEditorBench bench;
    QWidget *guide = bench.Find("Image30");
    SendMouse(guide, QEvent::MouseButtonPress, QPoint(100, 1));
    int top = 20;
    for (auto _ : state) {
        if (top == 400) {
            state.PauseTiming();
            SendMouse(guide, QEvent::MouseMove, QPoint(100, 1 - (top - 20)));
            DropRenderedStates();
            top = 20;
            state.ResumeTiming();
        }
        SendMouse(guide, QEvent::MouseMove, QPoint(100, 2));
        ++top;
    }
    SendMouse(guide, QEvent::MouseButtonRelease, QPoint(100, 1));
}

void SelectFrameButton(benchmark::State &state)
{
    TEditorBench bench;
    ModernObjectTree &tree = bench.Page().Tree();
    const QString names[] = { QStringLiteral("BTNClose2"), QStringLiteral("BTNGroups3") };
    int i = 0;
    for (auto _ : state)
        tree.SelectWithNode(names[i++ % 2]);
}

void UndoPosition(benchmark::State &state)
{
    TEditorBench bench;
    TModernSkinManager &m = bench.Manager();
    bench.Page().Tree().SelectWithNode(QStringLiteral("BTNSound2"));
    PushSkinCommand(m.UndoStack(),
                    NewModernPositionCommand(m, QStringLiteral("BTNSound2"), 70, 90, 24, 24, 1));
    for (auto _ : state) {
        m.UndoStack()->undo();
        m.UndoStack()->redo();
    }
}

// One step of a plain drag of a frame button in the design view: the place
// snapped to the window, the margins and the other buttons, the step merged
// into the drag's one command, the button drawn at its new place and the
// preview painted. The pointer goes back and forth over 40 pixels, so that
// some places snap and most do not.
void DragSnap(benchmark::State &state)
{
    TEditorBench bench;
    bench.Page().Tree().SelectWithNode(QStringLiteral("BTNSound2"));
    QGraphicsView *view = bench.Manager().MRender()->View();
    QWidget *viewport = view->viewport();
    const TQelItem *button = bench.Page().CurrentItem();
    const QPoint grab = view->mapFromScene(button->sceneBoundingRect().center());
    SendMouse(viewport, QEvent::MouseButtonPress, grab);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        SendMouse(viewport, QEvent::MouseMove, grab + QPoint(step, step / 2));
        viewport->repaint();
    }
    SendMouse(viewport, QEvent::MouseButtonRelease, grab);
}

// Drawing the scene as RenderToImage does, into one picture made before, so
// that the allocator's handling of a new 400 KiB picture each time does not
// count.
void SceneFloor(benchmark::State &state)
{
    TEditorBench bench;
    TQELRender &scene = *bench.Manager().MRender();
    QImage picture(scene.Width(), scene.Height(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setRenderHint(QPainter::Antialiasing, true);
        scene.render(&painter, QRectF(picture.rect()), scene.sceneRect());
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

} // namespace

BENCHMARK(Relayout)->Name("editor/relayout/maximal")->Unit(benchmark::kMicrosecond);
BENCHMARK(RelayoutUncached)
    ->Name("editor/relayout/maximal-uncached")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GuideStep)->Name("editor/guide-step/maximal")->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectFrameButton)->Name("editor/select/frame-button")->Unit(benchmark::kMicrosecond);
BENCHMARK(UndoPosition)->Name("editor/undo/position")->Unit(benchmark::kMicrosecond);
BENCHMARK(DragSnap)->Name("editor/drag-snap/maximal")->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneFloor)->Name("floor/scene/230x460")->Unit(benchmark::kMicrosecond);
