#include "i18n/LangConsts.h"

// Each message once: variable, key of the language files (with "\\n" where the
// file shows the two characters \n) and the built-in Russian text (with real
// line breaks). The order is that of the language files.
#define TAVRELLE_LANG_MESSAGES(X)                                                                  \
    X(MsgWhiloLoadingSkin, "Whilo loading skin[MB]", u"При загрузке скина: ")                      \
    X(MsgResourceFolderNotFound,                                                                   \
      "Resource folder not found!\\nDescription of resource folder from skin:\\n[MB]",             \
      u"Папка с ресурсами не была найдена!\nОписание папки ресурсов в скине:\n")                   \
    X(MsgSkinFileHoldsNoLine, "The skin file holds no line.[MB]",                                  \
      u"Файл скина не содержит ни одной строки.")                                                  \
    X(MsgClientMarginNotNumber, "Client margin is not a number:[MB]",                              \
      u"Отступ клиентской области не является числом: ")                                           \
    X(MsgSkinFileCannotBeRead, "The skin file cannot be read.[MB]",                                \
      u"Файл скина не удалось прочитать.")                                                         \
    X(MsgCreatePreviewQuestion, "Would you like to create a skin preview image?[MB]",              \
      u"Хотите создать изображение предварительного просмотра скина?")                             \
    X(MsgSkinSavedCreatePreview,                                                                   \
      "Skin Saved succesfully. Would you like to create a skin preview image?[MB]",                \
      u"Сохранение скина успешно завершено, хотели бы Вы добавить изображение для пред. "         \
      u"просмотра?")                                                                               \
    X(MsgModifiedSkinSavedChangePreview,                                                           \
      "Modifired skin saved succesfully. It has preview image. Would you like to change it?[MB]",  \
      u"Сохранение модифицированного скина успешно завершено, он уже имеет изображение для "      \
      u"пред. просмотра, хоти просмотреть/заменить его?")                                          \
    X(MsgModifiedSkinSavedCreatePreview,                                                           \
      "Modifired skin saved succesfully. Would you like to create a skin preview image?[MB]",      \
      u"Сохранение модифицированного скина успешно завершено, хотели бы Вы добавить "             \
      u"изображение для пред. просмотра?")                                                         \
    X(MsgHelpElementPlacement,                                                                     \
      "Element is orientated by horiz. or/and by vert.\\nrelative to the upper left corner "       \
      "(point 0).\\n\\nThese parameters change automatically relative to\\neach other and to the " \
      "Drag and Drop of the example.\\n\\nTo move an element just press Ctrl+Left\\nmouse "        \
      "button and move the element in the direction you need.\\nThe following elements CAN NOT "   \
      "be moved/stretched:\\n[MB]",                                                                \
      u"Элемент выставляется по горизонтали или/и по вертикали\nотносительно верхнего левого "    \
      u"угла (0-ой точки).\n\nЭти параметры автоматически изменяются относительно\nдруг друга, "  \
      u"а также Drag and Drop возможностей примера.\n\nЧтобы перемещать элементы просто нажмите " \
      u"Ctrl+Левая\nклавиша мышки, и перемещайте элемент в нужном направлении.\nСледующие "       \
      u"элементы НЕ ОБЛАДАЮТ возможностью перемещения/растяжения:\n")                              \
    X(MsgHelpBinding,                                                                              \
      "Tether options is necesary if you wish element\\nto keep to the right side of Miranda "     \
      "while\\nit is stretched, or to the bottom side etc...[MB]",                                 \
      u"Настройка привязки элемента необходима в том случае, если\nвы хоти чтобы элемент "        \
      u"держался правой стороны Mirand`ы во\nвремя её растягивания, или нижней стороны и т.д...")  \
    X(MsgHelpPictureSlotsMenu,                                                                     \
      "Each of 6 elements has menu invoked by right click\\nwith which you can quickly go to "     \
      "the\\ngraphic editor or reset the settings of the element.[MB]",                            \
      u"Каждый из 6-ти возможных элементов имеет меню вызываемое\nправой клавишей мыши, при "     \
      u"помощи которого можно быстро перейти\nв редактор графики, либо сбросить настройки "       \
      u"элемента.")                                                                                \
    X(MsgCurrentElement, "Current element for editing[MB]",                                        \
      u"Текущий элемент для редактирования.")                                                      \
    X(MsgHintShownInMiranda,                                                                       \
      "This string will be shown when\\n cursor is above element in Miranda IM[MB]",               \
      u"Данная строка будет показываться при наведении\nкурсора мышки на элемент в Miranda IM.")   \
    X(MsgSwitchButtonsExample, "Example of field filling for switch buttons:\\n[MB]",              \
      u"Пример заполнения полей для кнопок переключателей:\n")                                     \
    X(MsgFileNotFound, "File not found![MB]", u"Файл не найден!")                                  \
    X(MsgHelpPictureSlotsClick,                                                                    \
      "One click to mark left windows, second click to open editor of this element[mb]",           \
      u"Одно нажатие на любом из окошек слева выделит его, второе нажатие откроет редактор "      \
      u"этого элемента.")                                                                          \
    X(MsgSkinSavedChangePreview,                                                                   \
      "Skin saved succesfully, would you like to change preview image?[mb]",                       \
      u"Сохранение скина успешно завершено, хотели бы Вы изменить изображение для пред. "         \
      u"просмотра?")                                                                               \
    X(MsgStepSkinCreation, "Step: skin creation / loading...",                                     \
      u"Этап: Создания / загрузки скина ...")                                                      \
    X(MsgStepDesignCreation, "Step: design creation...", u"Этап: Создания дизайна ...")            \
    X(MsgStepSkinSaving, "Step: skin saving...", u"Этап: Сохранения скина ...")                    \
    X(MsgError, "Error![MB]", u"Ошибка!")                                                          \
    X(MsgHelp, "Help...[MB]", u"Справка ...")                                                      \
    X(MsgYes, "Yes[MB]", u"Да")                                                                    \
    X(MsgNo, "No[MB]", u"Нет")                                                                     \
    X(MsgExit, "Exit[MB]", u"Выход")                                                               \
    X(MsgAdd, "Add[MB]", u"Добавить")                                                              \
    X(MsgChange, "Change[MB]", u"Изменить")

// Stretch editor and image import: the undo step's name, refusals, questions
// and the bad-patch hints.
#define TAVRELLE_STRECH_MESSAGES(X)                                                                \
    X(MsgStrechApplyCommand, "Graphics of %1, state %2[Strech]",                                   \
      u"Графика объекта %1, состояние %2")                                                         \
    X(MsgBadFileName, "The new name cannot be used as a file name.[RND]",                          \
      u"Это имя нельзя использовать как имя файла: в нём не должно быть папки, диска, \"..\" "     \
      u"и символов \\ / : * ? \" < > | или запятых.")                                              \
    X(MsgReplaceExistingFile,                                                                      \
      "A file with this name is already in the working folder. Replace it?[MB]",                   \
      u"Файл с таким именем уже есть в рабочей папке, и его может использовать другой объект. "    \
      u"Заменить его?")                                                                            \
    X(MsgPictureUndecodable, "This file cannot be read as a picture:[MB]",                         \
      u"Этот файл не удаётся прочитать как изображение:")                                          \
    X(MsgFileNotCopied, "The file could not be copied into the working folder:[MB]",               \
      u"Не удалось скопировать файл в рабочую папку:")                                             \
    X(MsgHintStretchedBand,                                                                        \
      "A stretched band changes along its stretch: it will look smeared.[Strech]",                 \
      u"Растягиваемая полоса меняется вдоль растяжения: она будет выглядеть размазанной.")         \
    X(MsgHintTiledSeam,                                                                            \
      "A tiled band ends differently than it starts: a seam will show at every repeat.[Strech]",   \
      u"Размножаемая полоса начинается и заканчивается по-разному: на каждом повторе будет "       \
      u"виден шов.")                                                                               \
    X(MsgHintMarginsTooWide,                                                                       \
      "The left and right margins together are wider than the image.[Strech]",                     \
      u"Левый и правый отступы вместе шире изображения.")                                          \
    X(MsgHintMarginsTooHigh,                                                                       \
      "The top and bottom margins together are higher than the image.[Strech]",                    \
      u"Верхний и нижний отступы вместе выше изображения.")

#define TAVRELLE_DEFINE_MESSAGE(name, key, builtIn) QString name = QString::fromUtf16(builtIn);
TAVRELLE_LANG_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_STRECH_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
#undef TAVRELLE_DEFINE_MESSAGE

const QList<TLangMessage> &LangMessages()
{
#define TAVRELLE_LIST_MESSAGE(name, key, builtIn)                                                  \
    TLangMessage{QStringLiteral(key), QString::fromUtf16(builtIn), &name},
    static const QList<TLangMessage> messages = {TAVRELLE_LANG_MESSAGES(TAVRELLE_LIST_MESSAGE)
                                                     TAVRELLE_STRECH_MESSAGES(TAVRELLE_LIST_MESSAGE)};
#undef TAVRELLE_LIST_MESSAGE
    return messages;
}

void ResetLangMessages()
{
    for (const TLangMessage &message : LangMessages())
        *message.Text = message.BuiltIn;
}
