#include "contactlist/MirandaRoster.h"
#include "contactlist/MirandaView.h"
#include "core/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

// The Miranda view (the window as the plug-in draws it):
//   miranda/render/reVistaRemixed   the whole 230 x 460 window with the sample list
//   miranda/hover                   the hover moved to another row, and the window drawn
//   miranda/match/200-rows          the requests of 200 rows against the default skin's selectors
// bench/report.py prints the first two against floor/scene/230x460 (goal:
// at most 8 ms and four times the floor) and the match against 1 ms.

namespace {

// The plug-in's default skin's folder, or "" when the real skins are not there.
QString RealSkinFolder()
{
    for (const char *up : { "/../shared/skins", "/../../shared/skins" }) {
        const QString folder = QStringLiteral(TAVRELLE_SOURCE_DIR) + QLatin1String(up)
            + QStringLiteral("/msf/reVistaRemixed/");
        if (QFileInfo(folder + QStringLiteral("skin.msf")).isFile())
            return QDir::cleanPath(folder) + u'/';
    }
    return QString();
}

bool LoadDefaultSkin(benchmark::State &state, TMirandaView &view)
{
    const QString folder = RealSkinFolder();
    QString text;
    if (folder.isEmpty() || !ReadTextFile(folder + QStringLiteral("skin.msf"), text)) {
        state.SkipWithError("the real skins (../shared/skins) are not there");
        return false;
    }
    view.SetSkin(SplitLines(text), folder, folder + QStringLiteral("builtin/back.tga"));
    return true;
}

void Render(benchmark::State &state)
{
    TMirandaView view;
    if (!LoadDefaultSkin(state, view))
        return;
    for (auto _ : state) {
        QImage picture = view.Render();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void Hover(benchmark::State &state)
{
    TMirandaView view;
    if (!LoadDefaultSkin(state, view))
        return;
    view.Render();
    QList<QPoint> rows;
    for (const TMirandaElement &element : view.Elements())
        if (element.Kind == TMirandaElement::ListRow)
            rows << element.Rect.center();
    int next = 0;
    for (auto _ : state) {
        view.HoverAt(rows[next++ % rows.size()]);
        QImage picture = view.Render();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void Match(benchmark::State &state)
{
    TMirandaView view;
    if (!LoadDefaultSkin(state, view))
        return;
    // 200 rows: ten groups of nineteen contacts in all statuses.
    TRoster roster;
    const QStringList statuses = { "ONLINE", "AWAY", "DND", "NA", "OFFLINE", "OCCUPIED" };
    for (int g = 0; g < 10; ++g) {
        TRosterItem group;
        group.Kind = TRosterItem::Group;
        group.Name = QStringLiteral("Group %1").arg(g);
        for (int c = 0; c < 19; ++c) {
            TRosterItem contact;
            contact.Name = QStringLiteral("Contact %1").arg(c);
            contact.Status = statuses[c % statuses.size()];
            group.Items << contact;
        }
        roster.Items << group;
    }
    const QList<TRosterRow> rows = VisibleRows(roster);
    QList<TPluginMask> requests;
    for (const TRosterRow &row : rows)
        requests << RowRequest(row, view.Skin().Settings, row.Index == 3, row.Index == 7);
    for (auto _ : state) {
        int found = 0;
        for (const TPluginMask &request : std::as_const(requests))
            found += view.Skin().Selectors.Find(request);
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(requests.size());
}

} // namespace

BENCHMARK(Render)->Name("miranda/render/reVistaRemixed")->Unit(benchmark::kMicrosecond);
BENCHMARK(Hover)->Name("miranda/hover")->Unit(benchmark::kMicrosecond);
BENCHMARK(Match)->Name("miranda/match/200-rows")->Unit(benchmark::kMicrosecond);
