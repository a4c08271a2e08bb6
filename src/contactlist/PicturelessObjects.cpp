#include "contactlist/PicturelessObjects.h"

#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSkinDocument.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/Parametrs.h"
#include "contactlist/ToolBarButtons.h"
#include "core/Errors.h"
#include "core/QelImage.h"

#include <algorithm>

namespace {

// A state that holds more than a new state's defaults: what the user set
// in it is lost when it is not written.
bool SetUp(const TStateLines &state)
{
    if (state.Descriptor == DefaultDescriptor)
        return false;
    try {
        const TParametrs read = ReadState(SplitCommand(QStringLiteral("Get ") + state.Descriptor),
                                          ParametrsTableFrom(0));
        return !SameParametrs(read, EmptyParametrs);
    } catch (const EConvertError &) {
        return true; // not the defaults, whatever it holds
    }
}

QString TreeName(const TModernSkinManager &manager, const TQelItem *item)
{
    // The tool bar stands in the writer's walk by its first button.
    const TToolBarButtons *toolBar = manager.ToolBarButtons();
    if (toolBar && toolBar->Elements()[0]->Element() == item)
        return QStringLiteral("ToolBarButtons");
    return item->Name();
}

} // namespace

QList<TPicturelessObject> PicturelessObjects(const TModernSkinManager &manager)
{
    QList<TPicturelessObject> found;
    const QList<TWrittenObject> objects = manager.WrittenObjects();
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const QList<TStateLines> &states = objects[i].States;
        const bool window = i == 0;
        const bool anyWritten = std::any_of(
            states.begin(), states.end(), [](const TStateLines &s) { return s.Written; });
        TPicturelessObject object { TreeName(manager, objects[i].Item), {} };
        if (!anyWritten && !window) {
            found << object;
            continue;
        }
        for (const TStateLines &state : states)
            if (!state.Written && SetUp(state) && !object.States.contains(state.State))
                object.States << state.State;
        std::sort(object.States.begin(), object.States.end());
        if (!object.States.isEmpty())
            found << object;
    }
    return found;
}
