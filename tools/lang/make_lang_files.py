#!/usr/bin/env python3
"""Writes the shipped language files resources/Lang/Russian.txt and English.txt.

Each entry below is (key, Russian text, English text). The keys are the ones
the program looks up; a text of None means the key without its context tag
("Apply[Strech]" -> "Apply"). In texts, the two characters \\n stand for a line
break, as the program reads them. The files are written in Windows-1251 with
CR LF line ends. Run from anywhere:  python3 tools/lang/make_lang_files.py
"""

import os
import re

AUTHOR = "Tavrelle team"
DATE = "13.12.2026"

ENTRIES = [
    # Welcome page and bottom bar
    ("Welcome to Tavrelle!", "Добро пожаловать в Tavrelle!", None),
    (r'Step by Step visual wizard will help you to create \n a full value skin for Miranda IM (CLModern, Tipper)\n\nTo create a new skin click "Create!"...\n\nTo edit an already created skin, click "Load!"...',
     r'Пошаговый мастер поможет Вам создать в визуальном режиме\nполноценный скин для Miranda IM (CLModern, Tipper)\n\n\nДля создания нового скина нажмите кнопку "Создать!"...\n\nДля редактирования уже созданного скина нажмите кнопку "Загрузить!"...',
     r'The step-by-step visual wizard will help you to create\na complete skin for Miranda IM (CLModern, Tipper)\n\n\nTo create a new skin click "Create!"...\n\nTo edit an already created skin click "Load!"...'),
    ("Settings", "Настройки", None),
    ("About...", "О программе...", None),
    ("Bug report...", "Сообщить об ошибке...", None),
    ("Create!", "Создать!", None),
    ("Load!", "Загрузить!", None),
    ("Close", "Выход из программы.", "Quit the program."),
    ("File name:", "Имя файла:", None),
    ("Previous step...", "Перейти к предыдущему шагу создания скина…", "Go to the previous step of skin creation…"),
    ("Save Skin...", "Сохранить скин…", "Save the skin…"),
    ("Next step...", "Перейти к следующему шагу создания скина…", "Go to the next step of skin creation…"),
    # Save page
    ("Description:", "Описание:", None),
    ("Skin name:", "Имя скина:", None),
    ("Style:", "Стиль:", None),
    ("Author:", "Автор:", None),
    ("Folder with skin resources:", "Имя папки с ресурсами скина:", "Name of the skin's resource folder:"),
    ("Example of information window", "Пример информационного окна", "Example of the information window"),
    ("Note:", "Примечание:", None),
    # Contact-list editor: static elements and margins
    ("Add object:", "Добавить обьект:", None),
    ("Static units:", "Статические элементы:", "Static elements:"),
    ("BG of status panel", "Фон статус панели", "Status bar background"),
    ("BG of frames", "Фон Frame`а", "Frame background"),
    ("Scrollbar:", "Полоса прокрутки:", None),
    ("BG of events panel", "Фон панели событий", "Event area background"),
    ("BG of toolbar", "Фон панели инструментов", "Tool bar background"),
    ("Tool bar buttons", "Кнопки п. инструментов", None),
    ("Scroll arrow to top", "Кнопка прокрутки в верх", "Scroll up button"),
    ("Scrollbar background", "Фон полосы прокрутки", None),
    ("Scroll box", "Ползунок", "Scroll thumb"),
    ("Scroll arrow to bottom", "Кнопка прокрутки в низ", "Scroll down button"),
    ("Contacts list BG", "Фон списка контактов", "Contact list background"),
    ("Selected object", "Выделенный объект", None),
    ("BG of View mode frame", "Фон фрейма Режим вида", "View mode frame background"),
    ("Current mode button", "Кнопка Текущий режим", None),
    ("Setup mode button", "Кнопка Настройки режима", None),
    ("Reset mode button", "Кнопка Сброс режима", None),
    ("Space of contact list:", "Пространство списка контактов:", "Contact list space:"),
    ("Editing grid", "Сетка редактирования", None),
    ("Indent from above:", "Отступ сверху:", "Top indent:"),
    ("Indent at the left:", "Отступ слева:", "Left indent:"),
    ("Indent on the right:", "Отступ справа:", "Right indent:"),
    ("Indent from below:", "Отступ снизу:", "Bottom indent:"),
    ("Panels", "Панельки", None),
    ("Units of CL", "Элементы КЛ", "Contact list elements"),
    ("Create CL element", "Создать элемент CL", "Create a CL element"),
    ("Show/Hide object", "Показать/Спрятать объект", "Show/hide the object"),
    ("View mode:", "Режим вида:", None),
    ("Object editor:", "Редактор объекта:", None),
    ("Object name:", "Имя объекта:", None),
    ("Hint:", "Подсказка:", None),
    # Object tree
    ("Background", "Задний фон", "Window background"),
    ("Close buttons", "Кнопки закрытия", None),
    ("Minimize buttons", "Кнопки минимизации", None),
    ("Main menu buttons", "Кнопки главного меню", None),
    ("Status menu buttons", "Кнопки меню статуса", None),
    ("Hide\\Show offline contacts buttons", "Кнопки Online\\Offline", None),
    ("Disable\\Enable groups buttons", "Кнопки Вкл.\\Выкл. Группы", None),
    ("Disable\\Enable sounds buttons", "Кнопки Вкл.\\Выкл. Звуки", None),
    ("Disable\\Enable PopUps buttons", "Кнопки Вкл.\\Выкл. всплывающие окна", None),
    ("Find\\Add contacts buttons", "Кнопки поиска контактов", None),
    ("Settings buttons", "Кнопки настроек", None),
    ("My details buttons", "Кнопки личные данные", None),
    ("DB++ buttons", "Кнопки DB++", None),
    ("About buttons", 'Кнопки "О программе..."', None),
    ("User buttons", "Пользовательские кнопки", None),
    ("Panels[objecttree]", "Панельки", None),
    ("Units of CL[objecttree]", "Элементы списка контактов", "Contact list elements"),
    ("Groups and contacts", "Группы и контакты", None),
    # Object editor
    ("Information:[cl_objects]", "Информация:", None),
    ("Position and object dimensions:", "Положение и габариты объекта:", "Position and size of the object:"),
    ("Binding:", "Привязка:", None),
    ("Service", "Сервисный", None),
    ("Drawing:", "Графика:", "Graphics:"),
    ("Information:", "Информация:", None),
    ("Spaces:", "Отступы:", "Margins:"),
    ("Drawing type:", "Тип графики:", "Graphics type:"),
    ("Stretch type:", "Метод растяжения:", "Stretch method:"),
    ("Alpha:", "Прозрачность:", None),
    ("Color:", "Цвет:", None),
    ("Close button", "Кнопка закрытия миранды", "Close Miranda button"),
    ("Minimize button", "Кнопка минимизации", None),
    ("Main menu button", "Кнопка главного меню", None),
    ("Status menu button", "Кнопка меню статуса", None),
    ("Hide\\Show offline contacts button", "Кнопка Вкл.\\Выкл. контакты не в сети", None),
    ("Disable\\Enable groups button", "Кнопка Вкл./Выкл. группы", None),
    ("Disable\\Enable sounds button", "Кнопка Вкл./Выкл. звук", None),
    ("Disable\\Enable PopUps button", "Кнопка Вкл./Выкл. PopUp`s", None),
    ("Find\\Add contacts button", "Кнопка поиска\\добавления контакта", None),
    ("Settings button", "Кнопка настройки", None),
    ("My details button", "Кнопка личные данные", None),
    ("DB++ button", "Кнопка редактор базы", "Database editor button"),
    ("About button", 'Кнопка "О программе..."', None),
    ("User button", "Пользовательская кнопка", None),
    # Tooltip page
    ("Indents", "Отступы", None),
    ("General:", "Общий:", None),
    ("Headers:", "Загаловков:", "Titles:"),
    ("Labels:", "Меток:", None),
    ("Label values:", "Значений меток:", None),
    ("Sidebar width:", "Ширина SideBar`a:", None),
    ("Between lines:", "Между строчками:", None),
    ("Avatar indents", "Отступы аватара", "Avatar padding"),
    ("Outer Padding:", "Внешний отступ:", "Outer padding:"),
    ("Inner Padding:", "Внутренний отступ:", "Inner padding:"),
    ("Graphics[Tipper]", "Графика", None),
    ("Font color:", "Цвет текста:", "Text colour:"),
    ("Font size:", "Размер шрифта:", None),
    ("Family:", "Шрифт:", "Font:"),
    ("Effects", "Эфекты:", "Effects:"),
    ("Title[Tipper]", "Заголовок", None),
    ("Tray Title[Tipper]", "Заголовок в трее", None),
    ("Label[Tipper]", "Метка", None),
    ("Label Value[Tipper]", "Значение", None),
    ("Separator[Tipper]", "Разделитель", None),
    # Contact-list element creator
    ("Old type parametrs[CLECF]", "Параметры старого типа:", "Old type parameters:"),
    ("Create[CLECF]", "Создать", None),
    ("Cancel[CLECF]", "Отмена", None),
    # User button creator
    ("Button type:[UBCF]", "Тип кнопки:", None),
    ("Command #1[UBCF]", "Команда #1:", "Command #1:"),
    ("Command #2[UBCF]", "Команда #2:", "Command #2:"),
    ("Create[UBCF]", "Создать", None),
    ("Cancel[UBCF]", "Отмена", None),
    # Stretch dialog
    ("Tuning of graphic parametres of element of object...[Strech]", "Настройка графических параметров элемента объекта...", "Graphics settings of the object's element..."),
    ("Properties:[Strech]", "Свойства:", None),
    ("Example of the image after applying new parametres:[Strech]", "Пример изображения после применения новых параметров:", "Example of the image with the new parameters applied:"),
    ("Drawing type:[Strech]", "Тип графики:", "Graphics type:"),
    ("Apply[Strech]", "Применить", None),
    ("Color:[Strech]", "Цвет:", None),
    ("Alpha:[Strech]", "Прозрачность:", None),
    ("Image:[Strech]", "Изображение:", None),
    ("Method:[Strech]", "Метод:", None),
    ("Increase by vertical on:[Strech]", "Увеличение по вертикали на:", "Preview width:"),
    ("Increase by horizontal on:[Strech]", "Увеличение по горизонтали на:", "Preview height:"),
    ("Stretch to 290х210 (Example)[Strech]", "Растянуть 290х210 (Пример)", "Stretch to 290x210 (example)"),
    ("Undo all changes[Strech]", "Отменить все сделаные действия", None),
    # Image import dialog
    ("Rename...[RND]", "Переименовать...", None),
    ("Current file name:[RND]", "Текущие имя файла:", None),
    ("New file name:[RND]", "Новое имя файла:", None),
    ("This file is already in a working folder, you wish you can change it name, if you leave the field with a new name empty, the file name will not be changed.[RND]",
     "Данный файл уже находится в рабочей папке, при желании вы можете изменить его имя, если вы оставите поле с новым именем пустым, то имя файла не будет изменено.",
     "This file is already in the working folder. You can change its name if you wish; if you leave the new name empty, the file name will not be changed."),
    ("Working folder:[RND]", "Рабочая папка:", None),
    ("File size:[RND]", "Размер файла:", None),
    ("Width x Height:", "Ширина х Высота:", None),
    ("Do not show this window any more[RND]", "Не показывать больше это окно", None),
    ("Open working folder[RND]", "Открыть рабочую папку", None),
    ("Ok[RND]", "Ok", "OK"),
    # Options dialog
    ("Settings[Settings]", "Настройки", None),
    ("Graphic editor:[Settings]", "Редактор графики:", None),
    ("Show options window after choosing a file[Settings]", "Показывать диалог свойств после выбора файла", "Show the image properties window after choosing a file"),
    ("Suggest to create skin preview image before saving[Settings]", "Предлагать создать изображение предварительного просмотра скина перед его сохранением", "Offer to create a skin preview image before saving"),
    ("Draw icons[Settings]", "Рисовать значки", None),
    ("Design:[Settings]", "Оформление:", None),
    ("Language:[Settings]", "Язык интерфейса:", None),
    ("Associate with (*.msf;*.tsm)[Settings]", "Ассоциировать c (*.msf; *.tsf)", "Associate with (*.msf; *.tsf)"),
    ("Remove association[Settings]", "Удалить ассоциацию", None),
    ("Global settings[Settings]", "Глобальные настройки", None),
    ("Modern settings[Settings]", "Modern", "Modern"),
    ("Tipper YM settings[Settings]", "Tipper YM", "Tipper YM"),
    ("Avatar size:[Settings]", "Размеры аватара:", None),
    ("Width, height:[Settings]", "Длина, высота:", None),
    ("Display status and protocols icons[Settings]", "Отображать значки статусов и протоколов", "Display status and protocol icons"),
    ("Tavrelle (Maximum quality)[Settings]", "Tavrelle (Максимально качественно)", None),
    ("Miranda IM (Maximum fast)[Settings]", "Miranda IM (Максимально быстро)", "Miranda IM (as fast as possible)"),
    ("Quality graphics output[Settings]", "Качество вывода графики", "Graphics output quality"),
    ("Contact list:[Settings]", "Список контактов:", None),
    ("Use icons lybrary for toolbar buttons:[Settings]", "Использовать библеотеку значков для кнопок панели инструментов:", "Use an icon library for the tool bar buttons:"),
    ("Icons:[Settings]", "Значки:", None),
    # Preview editor
    ("Adding preview[PredP]", "Добавление пред. просмотра", None),
    ("Information:[PredP]", "Информация:", None),
    ("Name:[PredP]", "Имя:", None),
    ("Preview images should be sized 148x270[PredP]", "Изображение для пред. просмотра должно быть размером 148х270", "Preview images should be 148x270 in size"),
    # Popup menus of the picture slots and the object tree
    ("Proportionally[POPUP]", "Пропорционально", None),
    ("Edit[POPUP]", "Редактировать", None),
    ("Reset[POPUP]", "Сброс", None),
    ("Delete object[POPUP]", "Удалить объект", None),
    ("Show\\Hide[POPUP]", "Показать\\Спрятать", None),
    # Stretch dialog methods: contact-list skins, then tooltip skins
    ("Stretch to both sides", "Растянуть в обе стороны", None),
    ("Stretch by vert.,tile horiz.", "Растянуть по вертикали, размножить по горизонтали", "Stretch vertically, tile horizontally"),
    ("Tile vert., stretch horiz.", "Размножить по вертикали, растянуть по горизонтали", "Tile vertically, stretch horizontally"),
    ("Tile both sides", "Размножить в обе стороны", None),
    ("TM None", "Без изменений", "As is"),
    ("TM Center", "По центру", "Centre"),
    ("TM Strech All", "Растянуть во все стороны", "Stretch all"),
    ("TM Strech Horizontal", "Растянуть по горизонтали", "Stretch horizontally"),
    ("TM Strech Vertical", "Растянуть по вертикали", "Stretch vertically"),
    ("TM Tile All", "Размножить во все стороны", "Tile all"),
    ("TM Tile Horizontal", "Размножить по горизонтали", "Tile horizontally"),
    ("TM Tile Vertical", "Размножить по вертикали", "Tile vertically"),
    # Binding list
    ("To left and to upper edge", "К левому и верхнему краю", "To the left and top edges"),
    ("To right and to upper edge", "К правому и верхнему краю", "To the right and top edges"),
    ("To left and to bottom edge", "К левому и нижнему краю", "To the left and bottom edges"),
    ("To right and to bottom edge", "К правому и нижнему краю", "To the right and bottom edges"),
    ("To centre and upper edge", "К центру и верхнему краю", "To the centre and top edge"),
    ("To centre and bottom edge", "К центру и нижнему краю", "To the centre and bottom edge"),
    # Messages
    ("Whilo loading skin[MB]", "При загрузке скина: ", "While loading the skin: "),
    (r"Resource folder not found!\nDescription of resource folder from skin:\n[MB]",
     r"Папка с ресурсами не была найдена!\nОписание папки ресурсов в скине:\n",
     r"The resource folder was not found!\nResource folder named in the skin:\n"),
    ("The skin file holds no line.[MB]", "Файл скина не содержит ни одной строки.",
     "The skin file holds no usable line."),
    ("Client margin is not a number:[MB]", "Отступ клиентской области не является числом: ",
     "A client margin is not a number: "),
    ("The skin file cannot be read.[MB]", "Файл скина не удалось прочитать.", None),
    ("Would you like to create a skin preview image?[MB]", "Хотите создать изображение предварительного просмотра скина?", None),
    ("Skin Saved succesfully. Would you like to create a skin preview image?[MB]",
     "Сохранение скина успешно завершено, хотели бы Вы добавить изображение для пред. просмотра?",
     "The skin was saved successfully. Would you like to add a skin preview image?"),
    ("Modifired skin saved succesfully. It has preview image. Would you like to change it?[MB]",
     "Сохранение модифицированного скина успешно завершено, он уже имеет изображение для пред. просмотра, хоти просмотреть/заменить его?",
     "The modified skin was saved successfully. It already has a preview image. Would you like to view or replace it?"),
    ("Modifired skin saved succesfully. Would you like to create a skin preview image?[MB]",
     "Сохранение модифицированного скина успешно завершено, хотели бы Вы добавить изображение для пред. просмотра?",
     "The modified skin was saved successfully. Would you like to add a skin preview image?"),
    (r"Element is orientated by horiz. or/and by vert.\nrelative to the upper left corner (point 0).\n\nThese parameters change automatically relative to\neach other and to the Drag and Drop of the example.\n\nTo move an element just press Ctrl+Left\nmouse button and move the element in the direction you need.\nThe following elements CAN NOT be moved/stretched:\n[MB]",
     r"Элемент выставляется по горизонтали или/и по вертикали\nотносительно верхнего левого угла (0-ой точки).\n\nЭти параметры автоматически изменяются относительно\nдруг друга, а также Drag and Drop возможностей примера.\n\nЧтобы перемещать элементы просто нажмите Ctrl+Левая\nклавиша мышки, и перемещайте элемент в нужном направлении.\nСледующие элементы НЕ ОБЛАДАЮТ возможностью перемещения/растяжения:\n",
     r"An element is placed horizontally and/or vertically\nrelative to the upper left corner (point 0).\n\nThese values change together with each other\nand with drag and drop in the example.\n\nTo move an element, hold Ctrl and the left\nmouse button and drag the element where you need it.\nThe following elements CANNOT be moved or resized:\n"),
    (r"Tether options is necesary if you wish element\nto keep to the right side of Miranda while\nit is stretched, or to the bottom side etc...[MB]",
     r"Настройка привязки элемента необходима в том случае, если\nвы хоти чтобы элемент держался правой стороны Mirand`ы во\nвремя её растягивания, или нижней стороны и т.д...",
     r"The binding is needed when you want an element\nto keep to the right side of Miranda while\nit is resized, or to the bottom side, etc..."),
    (r"Each of 6 elements has menu invoked by right click\nwith which you can quickly go to the\ngraphic editor or reset the settings of the element.[MB]",
     r"Каждый из 6-ти возможных элементов имеет меню вызываемое\nправой клавишей мыши, при помощи которого можно быстро перейти\nв редактор графики, либо сбросить настройки элемента.",
     r"Each of the 6 elements has a menu opened by a right click,\nwith which you can quickly go to the\ngraphic editor or reset the element's settings."),
    ("Current element for editing[MB]", "Текущий элемент для редактирования.", "The element being edited."),
    (r"This string will be shown when\n cursor is above element in Miranda IM[MB]",
     r"Данная строка будет показываться при наведении\nкурсора мышки на элемент в Miranda IM.",
     r"This text is shown when the mouse\ncursor is over the element in Miranda IM."),
    (r"Example of field filling for switch buttons:\n[MB]", r"Пример заполнения полей для кнопок переключателей:\n", r"Example of the fields of switch buttons:\n"),
    ("File not found![MB]", "Файл не найден!", None),
    ("One click to mark left windows, second click to open editor of this element[mb]",
     "Одно нажатие на любом из окошек слева выделит его, второе нажатие откроет редактор этого элемента.",
     "One click on any of the boxes on the left selects it, a second click opens the editor of that element."),
    ("Skin saved succesfully, would you like to change preview image?[mb]",
     "Сохранение скина успешно завершено, хотели бы Вы изменить изображение для пред. просмотра?",
     "The skin was saved successfully. Would you like to change the preview image?"),
    ("Step: skin creation / loading...", "Этап: Создания / загрузки скина ...", None),
    ("Step: design creation...", "Этап: Создания дизайна ...", None),
    ("Step: skin saving...", "Этап: Сохранения скина ...", None),
    ("Error![MB]", "Ошибка!", None),
    ("Help...[MB]", "Справка ...", None),
    ("Yes[MB]", "Да", None),
    ("No[MB]", "Нет", None),
    ("Exit[MB]", "Выход", None),
    ("Add[MB]", "Добавить", None),
    ("Change[MB]", "Изменить", None),
    # Options dialog buttons, tooltip page pictures, About window, preview
    # editor buttons, and the messages of the options dialog, the file
    # associations and the wizard's save and preview steps
    ("Default graphic editor[Settings]", "Редактор графики по умолчанию", None),
    ("Choose a graphic editor...[Settings]", "Выбрать редактор графики...", None),
    ("Standard icons[Settings]", "Стандартные значки", None),
    ("Choose an icon library...[Settings]", "Выбрать библиотеку значков...", None),
    ("OK[Settings]", "OK", None),
    ("Sidebar[Tipper]", "Боковая панель", None),
    ("Background[Tipper]", "Фон", None),
    ("Alpha:[Tipper]", "Прозрачность:", "Opacity:"),
    ("Fonts[Tipper]", "Шрифты", None),
    ("About...[About]", "О программе...", None),
    ("Author[About]", "Автор", None),
    ("The Tavrelle developers[About]", "Разработчики Tavrelle", None),
    ("The skin makers of the Miranda community[About]", "Скинмейкеры сообщества Miranda", None),
    ("Special thanks[About]", "Особая благодарность", None),
    ("The authors of Modern Contact List and Tipper YM[About]", "Авторам Modern Contact List и Tipper YM", None),
    ("Support[About]", "Поддержка", None),
    ("Everyone who reported a fault[About]", "Всем, кто сообщал об ошибках", None),
    ("Questions and fault reports:[About]", "Вопросы и сообщения об ошибках:", None),
    ("About[About]", "О программе", None),
    ("Change log[About]", "Список изменений", None),
    ("Ok[About]", "OK", "OK"),
    ("Browse...[PredP]", "Обзор...", None),
    ("Record and quit[PredP]", "Записать и выйти", None),
    ("Quit without recording[PredP]", "Выйти без записи", None),
    ("This skin file already exists. Replace it?[MB]", "Такой файл скина уже существует. Заменить его?", None),
    ("The work folder with the skin's images is missing; the skin was not saved.[MB]",
     "Рабочая папка с изображениями скина отсутствует; скин не сохранён.", None),
    ("The preview picture could not be saved:[MB]", "Не удалось сохранить изображение для пред. просмотра:", None),
    ("The preview picture could not be recorded in the skin:[MB]",
     "Не удалось записать изображение для пред. просмотра в скин:", None),
    ("Skin information[MB]", "Информация о скине", None),
    ("Author(s):[MB]", "Автор(ы):", None),
    ("Cannot read the file[MB]", "Не удалось прочитать файл", None),
    ("Cannot write the file[MB]", "Не удалось записать файл", None),
    ("The profile file has no name.[MB]", "У файла профиля нет имени.", None),
    ("Unknown error.[MB]", "Неизвестная ошибка.", None),
    ("Skin files (*.msf, *.tsf) now open in Tavrelle.[MB]", "Файлы скинов (*.msf, *.tsf) теперь открываются в Tavrelle.", None),
    ("Skin files (*.msf, *.tsf) no longer open in Tavrelle.[MB]", "Файлы скинов (*.msf, *.tsf) больше не открываются в Tavrelle.", None),
    ("The file associations could not be changed:[MB]", "Не удалось изменить ассоциации файлов:", None),
    ("This file holds fewer than ten icons; the standard icons are used.[MB]",
     "В этом файле меньше десяти значков; используются стандартные значки.", None),
    ("This file is not a program that can be run:[MB]", "Этот файл не является запускаемой программой:", None),
    ("Default image application[MB]", "Программа для изображений по умолчанию", None),
    ("Testers[About]", "Тестеры", None),
    ("Change log text[About]",
     r'0.8.5 b2 Beta\n- Пошаговый мастер: создание или загрузка скина, редактирование, сохранение.\n- Скины Modern Contact List (*.msf) с папками ресурсов: окно, панели, полоса\n  прокрутки, кнопки режима вида, панель инструментов, кнопки фреймов и строки\n  списка контактов.\n- Скины Tipper YM (*.tsf): фон и боковая панель, шрифты, цвет разделителя,\n  отступы и прозрачность.\n- Живой предварительный просмотр по правилам самих плагинов.\n- Изображение для пред. просмотра: снимок редактора или файл.\n- Языки интерфейса из текстовых файлов в папке "Lang".\n- Две темы оформления: "Standart QEL" и "Office 2007".\n- Файл скина из командной строки сразу открывается в своём редакторе.\n- Ассоциации файлов *.msf и *.tsf и эскизы скинов в файловых менеджерах.',
     r'0.8.5 b2 Beta\n- Step-by-step wizard: create or load a skin, edit it, save it.\n- Modern Contact List skins (*.msf) with their resource folders: window, bars,\n  scroll bar, view-mode buttons, tool bar, frame buttons and contact-list rows.\n- Tipper YM skins (*.tsf): background and sidebar pictures, fonts, divider\n  colour, paddings, indents and opacity.\n- Live previews drawn by the plug-ins\' own fitting rules.\n- Preview picture captured from the editor or chosen from a file.\n- Interface languages from plain-text files in the folder "Lang".\n- Two visual themes: "Standart QEL" and "Office 2007".\n- Skin files named on the command line open straight in their editor.\n- File associations of *.msf and *.tsf, with skin thumbnails in file managers.'),
    # Contact-list editor: object editor and geometry tools, undo and redo
    ("Calculator", "Калькулятор", None),
    ("Left:[position]", "Слева:", None),
    ("Top:[position]", "Сверху:", None),
    ("Width:[position]", "Ширина:", None),
    ("Height:[position]", "Высота:", None),
    ("Undo[undo]", "Отменить", None),
    ("Redo[undo]", "Повторить", None),
    ("Adding an object[undo]", "Добавление объекта", None),
    ("Deleting an object[undo]", "Удаление объекта", None),
    ("Position and size[undo]", "Положение и габариты", None),
    ("Binding[undo]", "Привязка", None),
    ("Hint[undo]", "Подсказка", None),
    ("Contact list indent[undo]", "Отступ списка контактов", None),
    ("Skin description[undo]", "Описание скина", None),
    ("The skin has unsaved changes. Discard them and go back to the start?[MB]",
     "Скин содержит несохранённые изменения. Отказаться от них и вернуться к началу?", None),
    # Tooltip editor page and custom element creators: commands and messages
    ("Tooltip indent[undo]", "Отступ подсказки", None),
    ("Tooltip opacity[undo]", "Прозрачность подсказки", None),
    ("Font[undo]", "Шрифт", None),
    ("Divider colour[undo]", "Цвет разделителя", None),
    ("This file is not a Tipper YM skin: a tooltip skin has at least two sections.[MB]",
     "Этот файл не является скином Tipper YM: в скине подсказки не меньше двух секций.", None),
    ("This font is not installed here; the skin keeps it.[MB]",
     "Этот шрифт здесь не установлен; скин сохранит его.", None),
    ("A command, name, protocol or group cannot hold a comma: it would shift the fields of the skin line.[MB]",
     "Команда, имя, протокол или группа не может содержать запятую: она сдвинула бы поля строки скина.", None),
]

CONTEXT_TAG = re.compile(r"\[[A-Za-z_]+\]$")


def english_default(key):
    return CONTEXT_TAG.sub("", key)


def lines_of(language, column):
    lines = [
        "; Tavrelle language file. A key in square brackets, its text on the next line;",
        "; \\n in a text is a line break.",
        "Language=" + language,
        "Author=" + AUTHOR,
        "Date=" + DATE,
        "",
    ]
    for entry in ENTRIES:
        key = entry[0]
        text = entry[column]
        if text is None:
            text = english_default(key)
        lines += ["[" + key + "]", text, ""]
    return lines


def write(path, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp1251")
    with open(path, "wb") as out:
        out.write(data)


def main():
    keys = [entry[0] for entry in ENTRIES]
    duplicates = {key for key in keys if keys.count(key) > 1}
    if duplicates:
        raise SystemExit("keys listed twice: %s" % sorted(duplicates))
    for entry in ENTRIES:
        for text in entry[1:]:
            if text is not None and text.startswith("["):
                raise SystemExit("a text must not start with '[': %r" % text)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Lang")
    os.makedirs(root, exist_ok=True)
    write(os.path.join(root, "Russian.txt"), lines_of("Русский", 1))
    write(os.path.join(root, "English.txt"), lines_of("English", 2))


if __name__ == "__main__":
    main()
