/*
 * Defines each interface message as a global QString that starts out as its built-in text. It also
 * builds a table that links each message's language-file key, its built-in text and the address of
 * its global. Each message is written once, in one of ten X-macro lists. The same lists are
 * expanded twice: with TAVRELLE_DEFINE_MESSAGE to define the globals, and with
 * TAVRELLE_LIST_MESSAGE to build the table rows, so adding a line to a list adds both. Through the
 * table, a caller can overwrite any global by key via its pointer, and ResetLangMessages writes
 * the built-in texts back.
 */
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

// Options dialog, file associations, the About window and the wizard's save
// and preview steps.
#define TAVRELLE_LANG_MESSAGES_OPTIONS(X)                                                          \
    X(MsgReplaceSkinFile, "This skin file already exists. Replace it?[MB]",                        \
      u"Такой файл скина уже существует. Заменить его?")                                           \
    X(MsgWorkFolderMissing,                                                                        \
      "The work folder with the skin's images is missing; the skin was not saved.[MB]",            \
      u"Рабочая папка с изображениями скина отсутствует; скин не сохранён.")                      \
    X(MsgPreviewNotSaved, "The preview picture could not be saved:[MB]",                           \
      u"Не удалось сохранить изображение для пред. просмотра:")                                    \
    X(MsgPreviewNotRecorded, "The preview picture could not be recorded in the skin:[MB]",         \
      u"Не удалось записать изображение для пред. просмотра в скин:")                              \
    X(MsgSkinInformation, "Skin information[MB]", u"Информация о скине")                           \
    X(MsgAuthors, "Author(s):[MB]", u"Автор(ы):")                                                  \
    X(MsgCannotReadFile, "Cannot read the file[MB]", u"Не удалось прочитать файл")                 \
    X(MsgProfileFileHasNoName, "The profile file has no name.[MB]", u"У файла профиля нет имени.") \
    X(MsgUnknownError, "Unknown error.[MB]", u"Неизвестная ошибка.")                               \
    X(MsgAssociationsRegistered,                                                                   \
      "Skin files (*.msf, *.tsf) now open in Tavrelle.[MB]",                                       \
      u"Файлы скинов (*.msf, *.tsf) теперь открываются в Tavrelle.")                               \
    X(MsgAssociationsRemoved,                                                                      \
      "Skin files (*.msf, *.tsf) no longer open in Tavrelle.[MB]",                                 \
      u"Файлы скинов (*.msf, *.tsf) больше не открываются в Tavrelle.")                            \
    X(MsgAssociationsFailed, "The file associations could not be changed:[MB]",                    \
      u"Не удалось изменить ассоциации файлов:")                                                   \
    X(MsgTooFewIcons,                                                                              \
      "This file holds fewer than ten icons; the standard icons are used.[MB]",                    \
      u"В этом файле меньше десяти значков; используются стандартные значки.")                     \
    X(MsgNotAProgram, "This file is not a program that can be run:[MB]",                           \
      u"Этот файл не является запускаемой программой:")                                            \
    X(MsgDesktopImageApplication, "Default image application[MB]",                                 \
      u"Программа для изображений по умолчанию")                                                   \
    X(MsgTesters, "Testers[About]", u"Тестеры")                                                    \
    X(MsgChangeLog, "Change log text[About]",                                                      \
      u"0.8.5 b2 Beta\n"                                                                           \
      u"- Пошаговый мастер: создание или загрузка скина, редактирование, сохранение.\n"           \
      u"- Скины Modern Contact List (*.msf) с папками ресурсов: окно, панели, полоса\n"           \
      u"  прокрутки, кнопки режима вида, панель инструментов, кнопки фреймов и строки\n"          \
      u"  списка контактов.\n"                                                                     \
      u"- Скины Tipper YM (*.tsf): фон и боковая панель, шрифты, цвет разделителя,\n"             \
      u"  отступы и прозрачность.\n"                                                               \
      u"- Живой предварительный просмотр по правилам самих плагинов.\n"                           \
      u"- Изображение для пред. просмотра: снимок редактора или файл.\n"                          \
      u"- Языки интерфейса из текстовых файлов в папке \"Lang\".\n"                               \
      u"- Две темы оформления: \"Standart QEL\" и \"Office 2007\".\n"                             \
      u"- Файл скина из командной строки сразу открывается в своём редакторе.\n"                  \
      u"- Ассоциации файлов *.msf и *.tsf и эскизы скинов в файловых менеджерах.")

// Undo and redo of skin edits: the names of the commands, the hints of the
// bar's two buttons and the question before unsaved changes are discarded.
#define TAVRELLE_UNDO_MESSAGES(X)                                                                  \
    X(MsgUndo, "Undo[undo]", u"Отменить")                                                          \
    X(MsgRedo, "Redo[undo]", u"Повторить")                                                         \
    X(MsgCommandAddObject, "Adding an object[undo]", u"Добавление объекта")                        \
    X(MsgCommandDeleteObject, "Deleting an object[undo]", u"Удаление объекта")                     \
    X(MsgCommandPosition, "Position and size[undo]", u"Положение и габариты")                      \
    X(MsgCommandBinding, "Binding[undo]", u"Привязка")                                             \
    X(MsgCommandHint, "Hint[undo]", u"Подсказка")                                                  \
    X(MsgCommandMargin, "Contact list indent[undo]", u"Отступ списка контактов")                   \
    X(MsgCommandDescription, "Skin description[undo]", u"Описание скина")                          \
    X(MsgUnsavedChangesQuestion,                                                                   \
      "The skin has unsaved changes. Discard them and go back to the start?[MB]",                  \
      u"Скин содержит несохранённые изменения. Отказаться от них и вернуться к началу?")

// Saving safely: what a failed save, a failed copy or a skipped link says.
#define TAVRELLE_SAVE_MESSAGES(X)                                                                  \
    X(MsgSkinNotSaved,                                                                             \
      "The skin was not saved. The old skin file and its images are as they were.[MB]",            \
      u"Скин не сохранён. Прежний файл скина и его изображения остались без изменений.")           \
    X(MsgCannotWriteFile, "Cannot write the file:[MB]", u"Не удалось записать файл: ")             \
    X(MsgCannotReplaceFile, "Cannot replace the file:[MB]", u"Не удалось заменить файл: ")         \
    X(MsgCannotCreateFolder, "Cannot create the folder:[MB]", u"Не удалось создать папку: ")       \
    X(MsgCannotCopyImage, "Cannot copy the image:[MB]", u"Не удалось скопировать изображение: ")   \
    X(MsgImageMissing,                                                                             \
      "The skin names an image that is missing:[MB]",                                              \
      u"Скин использует изображение, которого нет: ")                                              \
    X(MsgLinksNotCopied,                                                                           \
      "Not copied, symbolic links that lead outside the skin's folder:[MB]",                       \
      u"Не скопированы символические ссылки, ведущие за пределы папки скина: ")                   \
    X(MsgSkinBeingSaved,                                                                           \
      "Another program is saving this skin right now; try again in a moment:[MB]",                 \
      u"Этот скин сейчас сохраняет другая программа; повторите попытку чуть позже: ")             \
    X(MsgInterruptedSaveNotFinished,                                                               \
      "An interrupted save of this skin could not be finished:[MB]",                               \
      u"Не удалось завершить прерванное сохранение этого скина: ")                                 \
    X(MsgNotARegularFile, "It is not a regular file.[MB]", u"Это не обычный файл.")                \
    X(MsgFileTooLarge, "It is larger than %1 KB.[MB]", u"Он больше %1 КБ.")                        \
    X(MsgLanguageFileRefused,                                                                      \
      "The language file was not read; the interface stays in English.[MB]",                      \
      u"Файл языка не прочитан; интерфейс остаётся на английском.")                                \
    X(MsgSettingsFileRefused,                                                                      \
      "The settings were not read: the defaults are used, and the file is left as it is.[MB]",    \
      u"Настройки не прочитаны: используются значения по умолчанию, файл остаётся как есть.")

// Real skins: the image loader's refusals, the skin checks and the save's
// guards (a block of its own, in language-file order after the messages above).
#define TAVRELLE_SKIN_CHECK_MESSAGES(X)                                                            \
    X(MsgImageNotLoaded, "The image was not loaded:[MB]", u"Изображение не загружено: ")           \
    X(MsgImageCannotBeOpened, "The file cannot be opened.[MB]", u"Файл не удалось открыть.")       \
    X(MsgImageTooLarge,                                                                            \
      "The image is larger than the editor reads; at most[MB]",                                    \
      u"Изображение больше, чем может прочитать редактор; предел: ")                               \
    X(MsgImageCannotBeDecoded,                                                                     \
      "The image data cannot be decoded.[MB]",                                                     \
      u"Данные изображения не удалось декодировать.")                                              \
    X(MsgCheckLine, "Line[Check]", u"Строка ")                                                     \
    X(MsgCheckSelectorWithoutGlyph,                                                                \
      "The selector names a glyph that no line defines:[Check]",                                   \
      u"Селектор ссылается на глиф, которого нет в файле: ")                                       \
    X(MsgCheckUnusedGlyph,                                                                         \
      "No selector names this glyph:[Check]",                                                      \
      u"Ни один селектор не ссылается на этот глиф: ")                                             \
    X(MsgCheckMissingImage,                                                                        \
      "The image is not in the resource folder:[Check]",                                           \
      u"Изображения нет в папке ресурсов: ")                                                       \
    X(MsgCheckUnreadableImage, "The image cannot be read:[Check]", u"Изображение не читается: ")   \
    X(MsgCheckFragmentOutside,                                                                     \
      "The fragment lies outside its image:[Check]",                                               \
      u"Фрагмент выходит за пределы изображения: ")                                                \
    X(MsgCheckShadowedSelector,                                                                    \
      "The selector is never used: an earlier, more general one matches first:[Check]",            \
      u"Селектор никогда не сработает: раньше срабатывает более общий: ")                          \
    X(MsgCheckLongLine,                                                                            \
      "The line is longer than 511 bytes; the plug-in cuts it. Bytes:[Check]",                     \
      u"Строка длиннее 511 байт, модуль обрежет её. Байт: ")                                       \
    X(MsgCheckUnclosedSection,                                                                     \
      "The line starts with [ without ]; the plug-in stops reading the file here.[Check]",         \
      u"Строка начинается с [ без ]: модуль прекращает чтение файла на ней.")                      \
    X(MsgCheckOutsideByte,                                                                         \
      "The value lies outside 0-255; the plug-in keeps it in a byte:[Check]",                      \
      u"Значение вне 0–255, модуль хранит его в байте: ")                                          \
    X(MsgCheckBadColour,                                                                           \
      "The colour is not three numbers with single spaces:[Check]",                                \
      u"Цвет должен состоять из трёх чисел через один пробел: ")                                   \
    X(MsgCheckOpacityAbove100, "The opacity is above 100:[Check]", u"Непрозрачность больше 100: ") \
    X(MsgCheckFoundBeforeSave,                                                                     \
      "The skin holds places that the plug-in would misread or drop:[Check]",                      \
      u"В скине есть места, которые модуль прочитает неверно или пропустит:")                      \
    X(MsgSaveAnyway, "Save anyway[Check]", u"Всё равно сохранить")                                 \
    X(MsgCancel, "Cancel[Check]", u"Отмена")                                                       \
    X(MsgBuiltinImageNeeded,                                                                       \
      "This skin draws from the plug-in's built-in image (*%.tga). To see it in the preview, "     \
      "choose a copy of that picture in the settings, on the Modern tab.[Check]",                  \
      u"Этот скин рисуется из встроенного изображения модуля (*%.tga). Чтобы увидеть его в "       \
      u"предпросмотре, выберите копию этого изображения в настройках, на вкладке Modern.")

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
      u"Верхний и нижний отступы вместе выше изображения.")                                        \
    X(MsgFilterPictures, "Pictures[Strech]", u"Изображения")                                       \
    X(MsgFilterModernSkin, "Modern Skin File[Filter]", u"Файл скина Modern Contact List")          \
    X(MsgFilterTipperSkin, "Tipper Skin File[Filter]", u"Файл скина Tipper YM")                    \
    X(MsgFilterPng, "Portable Network Graphics[Filter]", u"Рисунок PNG")                           \
    X(MsgNoBrowser,                                                                                \
      "No web browser opened the address. Open it yourself:[MB]",                                  \
      u"Веб-браузер не открыл адрес. Откройте его сами:")
// The tooltip editor page and the custom element creators: the names of the
// tooltip page's commands and their messages.
#define TAVRELLE_TIPPER_PAGE_MESSAGES(X)                                                           \
    X(MsgCommandTipperIndent, "Tooltip indent[undo]", u"Отступ подсказки")                         \
    X(MsgCommandTipperOpacity, "Tooltip opacity[undo]", u"Прозрачность подсказки")                 \
    X(MsgCommandTipperFont, "Font[undo]", u"Шрифт")                                                \
    X(MsgCommandTipperDividerColor, "Divider colour[undo]", u"Цвет разделителя")                   \
    X(MsgTipperSkinRefused,                                                                        \
      "This file is not a Tipper YM skin: a tooltip skin has at least two sections.[MB]",          \
      u"Этот файл не является скином Tipper YM: в скине подсказки не меньше двух секций.")         \
    X(MsgFontNotInstalled,                                                                         \
      "This font is not installed here; the skin keeps it.[MB]",                                   \
      u"Этот шрифт здесь не установлен; скин сохранит его.")                                       \
    X(MsgCommaRefused,                                                                             \
      "A command, name, protocol or group cannot hold a comma: it would shift the fields of the "  \
      "skin line.[MB]",                                                                            \
      u"Команда, имя, протокол или группа не может содержать запятую: она сдвинула бы поля "       \
      u"строки скина.")

// The graphics slots of the contact-list editor: the kinds of graphics the
// information panel names (as the design writes them), and a fragment's
// rectangle (also shown by the stretch dialog).
#define TAVRELLE_SLOT_MESSAGES(X)                                                                  \
    X(MsgGraphNone, "none.[Slots]", u"none.")                                                      \
    X(MsgGraphSolidColor, "solid color.[Slots]", u"solid color.")                                  \
    X(MsgGraphImage, "image.[Slots]", u"image.")                                                   \
    X(MsgGraphBuiltin, "built-in.[Slots]", u"built-in.")                                           \
    X(MsgGraphFragment, "fragment %1, %2, %3 x %4[Slots]", u"fragment %1, %2, %3 x %4")

// Work is never lost: quitting with unsaved changes, the save page's folder
// and file name, and the objects a save leaves out for want of a picture.
#define TAVRELLE_KEEP_WORK_MESSAGES(X)                                                                                                                                \
    X(MsgQuitUnsavedQuestion,                                                                                                                                         \
      "The skin has unsaved changes. Save them before quitting?[MB]",                                                                                                 \
      u"Скин содержит несохранённые изменения. Сохранить их перед выходом?")                                                                                          \
    X(MsgSave, "Save[MB]", u"Сохранить")                                                                                                                              \
    X(MsgDiscard, "Discard[MB]", u"Не сохранять")                                                                                                                     \
    X(MsgCreateFolderQuestion,                                                                                                                                        \
      "This folder does not exist. Create it? Without it the skin is not saved.[MB]",                                                                                 \
      u"Этой папки нет. Создать её? Без неё скин не будет сохранён.")                                                                                                 \
    X(MsgSaveNameNotAName,                                                                                                                                            \
      "The file name must be a name alone, without a folder or a drive.[MB]",                                                                                         \
      u"Имя файла должно быть только именем, без папки и диска: без знаков / \\ : и не . или ..")                                                                     \
    X(MsgPicturelessObjects,                                                                                                                                          \
      "These have no picture, which a skin file needs; the save leaves them out:[Check]",                                                                             \
      u"У этих объектов нет изображения, без которого файл скина их не хранит; при сохранении " \
      u"они будут пропущены:")                                                                                                                                        \
    X(MsgPicturelessState, "%1, state %2[Check]", u"%1, состояние %2")                                                                                                \
    X(MsgPicturelessHint,                                                                                                                                             \
      "Without a picture this is left out of the saved skin: a skin file cannot hold it.[Check]",                                                                     \
      u"Без изображения это не попадёт в сохранённый скин: файл скина не может это хранить.")

// How the contact-list plug-in reads a skin: what its own reading loses.
#define TAVRELLE_PLUGIN_VIEW_MESSAGES(X) \
    X(MsgCheckObjectNotCreated, "The selector names an object the plug-in does not create (letter case counts; a glyph's value starts with Glyph):[Check]", u"Селектор ссылается на объект, которого модуль не создаёт (регистр букв важен; значение глифа начинается с Glyph): ") \
    X(MsgCheckTextAlpha, "The text is not drawn: the plug-in draws it only when the colour's alpha is 00 or FF:[Check]", u"Текст не будет нарисован: модуль рисует его, только когда альфа цвета 00 или FF: ") \
    X(MsgCheckTextColourCut, "The plug-in reads nine characters of the colour and drops its last digit:[Check]", u"Модуль читает девять символов цвета и теряет последнюю цифру: ") \
    X(MsgCheckTextWithoutFont, "The text is not drawn: no font object of this name:[Check]", u"Текст не будет нарисован: нет объекта шрифта с таким именем: ") \
    X(MsgCheckNotEqualMissingKey, "A request may lack this key: the plug-in then takes the selector as matched and skips its later conditions:[Check]", u"В запросе может не быть этого ключа: тогда модуль считает селектор подходящим и пропускает остальные условия: ") \
    X(MsgCheckWildcardMissingKey, "A request may lack this key: the plug-in then reads past the request's end (it may crash):[Check]", u"В запросе может не быть этого ключа: тогда модуль читает за концом запроса (возможен сбой): ") \
    X(MsgCheckGlyphFields, "The glyph line has another number of fields than its kind; the plug-in misreads it. Fields (expected):[Check]", u"Число полей строки глифа не совпадает с её видом; модуль прочитает её неверно. Полей (нужно): ") \
    X(MsgCheckFontFoundry, "The font face carries its foundry in brackets; the plug-in finds fonts by the family name alone:[Check]", u"В имени шрифта в скобках указан производитель; модуль ищет шрифт только по имени семейства: ") \
    X(MsgFilterRoster, "Contact list to show (roster)[Filter]", u"Список контактов для показа (roster)") \
    X(MsgRosterRefused, "The contact list was not read:[MB]", u"Список контактов не прочитан:")

// Every expansion defines a non-const QString at namespace scope, initialised when the program
// starts. The built-in texts are u"" literals, and adjacent pieces such as the two halves of a
// long message join into one string before fromUtf16 reads it. Each name here must match the
// declaration that other files see through LangConsts.h.
#define TAVRELLE_DEFINE_MESSAGE(name, key, builtIn) QString name = QString::fromUtf16(builtIn);
// The lists are expanded in the same order here as in LangMessages, so the globals and the table
// rows both follow the language files' order.
TAVRELLE_LANG_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_LANG_MESSAGES_OPTIONS(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_UNDO_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_SAVE_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_SKIN_CHECK_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_STRECH_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_TIPPER_PAGE_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_SLOT_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_KEEP_WORK_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
TAVRELLE_PLUGIN_VIEW_MESSAGES(TAVRELLE_DEFINE_MESSAGE)
#undef TAVRELLE_DEFINE_MESSAGE

const QList<TLangMessage> &LangMessages()
{
// Each message becomes one brace-initialised TLangMessage followed by a comma, so the expansions
// of all lists join into a single initialiser list. QStringLiteral requires the key to be a string
// literal. The built-in text is a second copy kept apart from the global, so it survives when the
// global is overwritten. &name points at the global defined above, which lives as long as the
// program.
#define TAVRELLE_LIST_MESSAGE(name, key, builtIn)                                                  \
    TLangMessage{QStringLiteral(key), QString::fromUtf16(builtIn), &name},
    // A function-local static is built on the first call, with the thread-safe initialisation C++
    // gives such statics. Every later call returns the same list, with the same pointers. The
    // comma left after the last row is allowed in a braced initialiser.
    static const QList<TLangMessage> messages = {
        TAVRELLE_LANG_MESSAGES(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_LANG_MESSAGES_OPTIONS(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_UNDO_MESSAGES(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_SAVE_MESSAGES(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_SKIN_CHECK_MESSAGES(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_STRECH_MESSAGES(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_TIPPER_PAGE_MESSAGES(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_SLOT_MESSAGES(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_KEEP_WORK_MESSAGES(TAVRELLE_LIST_MESSAGE)
        TAVRELLE_PLUGIN_VIEW_MESSAGES(TAVRELLE_LIST_MESSAGE)};
#undef TAVRELLE_LIST_MESSAGE
    // The list is const, but the QString each Text points to is not, so writing through a row
    // changes the global message itself.
    return messages;
}

// After this call, every message in the table reads as its built-in text again, whatever was
// assigned to it before.
void ResetLangMessages()
{
    // Assigning one QString to another shares its data, so this costs no copy of the text until
    // one of them is changed.
    for (const TLangMessage &message : LangMessages())
        *message.Text = message.BuiltIn;
}
