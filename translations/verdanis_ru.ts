<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>ErrorText</name>
    <message>
        <source>The map &quot;%1&quot; does not exist or cannot be read.</source>
        <translation>Карта «%1» не существует или не читается.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Warcraft III map archive that can be read.</source>
        <translation>«%1» не является читаемым архивом карты Warcraft III.</translation>
    </message>
    <message>
        <source>A file inside the map &quot;%1&quot; could not be read.</source>
        <translation>Не удалось прочитать файл внутри карты «%1».</translation>
    </message>
    <message>
        <source>The map &quot;%1&quot; has been replaced or changed since the project was made.</source>
        <translation>Карта «%1» была заменена или изменена после создания проекта.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be read.</source>
        <translation>Не удаётся прочитать файл проекта «%1».</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; is damaged.</source>
        <translation>Файл проекта «%1» повреждён.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written.</source>
        <translation>Не удалось записать «%1».</translation>
    </message>
    <message>
        <source>The disk is full: &quot;%1&quot; could not be written.</source>
        <translation>Диск заполнен: не удалось записать «%1».</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is the map being translated; choose another output file.</source>
        <translation>Выходная карта «%1» — это переводимая карта; выберите другой файл результата.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is the project file; choose another output file.</source>
        <translation>Выходная карта «%1» — это файл проекта; выберите другой файл результата.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is not a regular file (a device or a pipe); choose another output file.</source>
        <translation>Выходная карта «%1» — не обычный файл (устройство или канал); выберите другой файл результата.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; cannot be created or replaced.</source>
        <translation>Невозможно создать или заменить выходную карту «%1».</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; could not be updated.</source>
        <translation>Не удалось обновить выходную карту «%1».</translation>
    </message>
    <message>
        <source>The texts of the map &quot;%1&quot; no longer match the project: the map has been replaced or edited, and nothing was written.
&quot;Update to New Map Version...&quot; in the Project menu brings the translations over to the map as it is now.</source>
        <translation>Тексты карты «%1» больше не совпадают с проектом: карта заменена или отредактирована, ничего не записано.
Команда «Перенести на новую версию карты...» в меню «Проект» перенесёт переводы на текущую версию карты.</translation>
    </message>
    <message>
        <source>Unknown error with &quot;%1&quot;.</source>
        <translation>Неизвестная ошибка с «%1».</translation>
    </message>
    <message>
        <source>the map&apos;s script no longer holds this text there</source>
        <translation>в скрипте карты на этом месте больше нет этого текста</translation>
    </message>
    <message>
        <source>the map&apos;s script no longer has this string</source>
        <translation>в скрипте карты больше нет этой строки</translation>
    </message>
    <message>
        <source>the translation has an unescaped &quot; or ends in a single \</source>
        <translation>в переводе есть неэкранированная &quot; или он кончается одиночной \</translation>
    </message>
    <message>
        <source>a line of the translation starts with }</source>
        <translation>строка перевода начинается с }</translation>
    </message>
    <message>
        <source>the translation would end its Lua string early or is no valid Lua string</source>
        <translation>перевод преждевременно завершит свою строку Lua или не является допустимой строкой Lua</translation>
    </message>
    <message>
        <source>the translation has a \ before a character other than \ &quot; n r t b f</source>
        <translation>в переводе \ стоит перед символом, отличным от \ &quot; n r t b f</translation>
    </message>
    <message>
        <source>the translation is longer than 4,095 bytes</source>
        <translation>перевод длиннее 4 095 байт</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>... и ещё %1
</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Строки триггеров</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Строки Jass</translation>
    </message>
    <message>
        <source>%1 row %2 (%3) &quot;%4&quot;: %5</source>
        <extracomment>A list, a row of it, the entry&apos;s identity, the start of its original text and the reason.</extracomment>
        <translation>%1, строка %2 (%3) «%4»: %5</translation>
    </message>
</context>
<context>
    <name>FindingText</name>
    <message>
        <source>A line break ends a Lua string; write \n.</source>
        <translation>Перевод строки завершает строку Lua; пишите \n.</translation>
    </message>
    <message>
        <source>A single \ at the end would take the closing quote; write \\.</source>
        <translation>Одиночная \ в конце поглотит закрывающую кавычку; пишите \\.</translation>
    </message>
    <message>
        <source>An unescaped %1 ends this Lua string early; write \%1.</source>
        <translation>Неэкранированный символ %1 преждевременно завершает эту строку Lua; пишите \%1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would close this Lua long string early.</source>
        <translation>«%1» преждевременно закроет эту длинную строку Lua.</translation>
    </message>
    <message>
        <source>An unescaped &quot; or a single \ at the end breaks the script; write \&quot; or \\.</source>
        <translation>Неэкранированная &quot; или одиночная \ в конце ломают скрипт; пишите \&quot; или \\.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a \ may only stand before \ &quot; n r t b f.</source>
        <translation>«%1»: \ может стоять только перед \ &quot; n r t b f.</translation>
    </message>
    <message>
        <source>%1 bytes: a script string may hold at most 4,095.</source>
        <translation>Байтов: %1; строка скрипта вмещает не более 4 095.</translation>
    </message>
    <message>
        <source>A line starting with } would end the string early.</source>
        <translation>Строка, начинающаяся с }, преждевременно завершит текст.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: Lua knows no such escape; write \\ for a backslash.</source>
        <translation>«%1»: такой escape-последовательности в Lua нет; обратная косая черта записывается как \\.</translation>
    </message>
    <message>
        <source>The colour codes differ from the original&apos;s (original %1, translation %2).</source>
        <translation>Коды цвета отличаются от оригинала (в оригинале %1, в переводе %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no colour code: |c takes 8 hex digits.</source>
        <translation>«%1» — не код цвета: после |c должны идти 8 шестнадцатеричных цифр.</translation>
    </message>
    <message>
        <source>The number of |r differs (original %1, translation %2).</source>
        <translation>Количество |r различается (в оригинале %1, в переводе %2).</translation>
    </message>
    <message>
        <source>The number of |n differs (original %1, translation %2).</source>
        <translation>Количество |n различается (в оригинале %1, в переводе %2).</translation>
    </message>
    <message>
        <source>The number of line breaks differs (original %1, translation %2).</source>
        <translation>Количество переводов строки различается (в оригинале %1, в переводе %2).</translation>
    </message>
    <message>
        <source>The data references differ: %1.</source>
        <translation>Ссылки на данные различаются: %1.</translation>
    </message>
    <message>
        <source>Leading spaces differ (original %1, translation %2).</source>
        <translation>Пробелы в начале различаются (в оригинале %1, в переводе %2).</translation>
    </message>
    <message>
        <source>Trailing spaces differ (original %1, translation %2).</source>
        <translation>Пробелы в конце различаются (в оригинале %1, в переводе %2).</translation>
    </message>
    <message>
        <source>Marked as translated, but the translation is empty.</source>
        <translation>Отмечено как переведённое, но перевод пуст.</translation>
    </message>
    <message>
        <source>The original looks like code (a path, key or order); translating it may break the map.</source>
        <translation>Оригинал похож на код (путь, ключ или приказ); его перевод может сломать карту.</translation>
    </message>
    <message>
        <source>The translation is a TRIGSTR_ reference.</source>
        <translation>Перевод — это ссылка TRIGSTR_.</translation>
    </message>
    <message>
        <source>The original is one character (a hotkey?); the translation has %1.</source>
        <translation>Оригинал — один символ (горячая клавиша?); символов в переводе: %1.</translation>
    </message>
    <message>
        <source>%1 bytes: script strings over 1,023 bytes may break the script or saved games.</source>
        <translation>Байтов: %1; строки скрипта длиннее 1 023 байт могут сломать скрипт или сохранённые игры.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Предупреждение: %1</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>line %1, literal %2</source>
        <translation>строка %1, литерал %2</translation>
    </message>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>JASS</source>
        <translation>JASS</translation>
    </message>
    <message>
        <source>Lua</source>
        <translation>Lua</translation>
    </message>
    <message>
        <source>%1: %2 of %3 translated; %4 to review (a translation not yet marked), %5 untouched</source>
        <translation>%1: переведено %2 из %3; на проверку %4 (перевод ещё не отмечен), не тронуто %5</translation>
    </message>
    <message>
        <source>%1 of %2 strings, %3 of %4 %5</source>
        <translation>строк: %1 из %2, %5: %3 из %4</translation>
    </message>
    <message>
        <source>Trigger strings</source>
        <translation>Строки триггеров</translation>
    </message>
    <message>
        <source>%1 literals</source>
        <translation>Литералы %1</translation>
    </message>
</context>
<context>
    <name>TProjectDocument</name>
    <message>
        <source>Export Translations</source>
        <translation>Экспорт переводов</translation>
    </message>
    <message>
        <source>Import Translations</source>
        <translation>Импорт переводов</translation>
    </message>
    <message>
        <source>Translations (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv</source>
        <translation>Переводы (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv</translation>
    </message>
    <message>
        <source>the entry has no id</source>
        <translation>у записи нет идентификатора</translation>
    </message>
    <message>
        <source>no entry of the project has this id</source>
        <translation>в проекте нет записи с таким идентификатором</translation>
    </message>
    <message>
        <source>the source text differs from the project&apos;s</source>
        <translation>исходный текст отличается от текста в проекте</translation>
    </message>
    <message>
        <source>the file holds this id more than once</source>
        <translation>в файле этот идентификатор встречается более одного раза</translation>
    </message>
    <message>
        <source>the project holds more than one entry with this id</source>
        <translation>в проекте больше одной записи с этим идентификатором</translation>
    </message>
    <message>
        <source>not applied</source>
        <translation>не применено</translation>
    </message>
    <message>
        <source>The file is a folder, pipe or device, not a file.</source>
        <translation>Это папка, канал или устройство, а не файл.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Не удаётся прочитать файл: %1</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB.</source>
        <translation>Файл больше %1 МиБ.</translation>
    </message>
    <message>
        <source>Line %1 holds a NUL byte; a translation file is UTF-8 text.</source>
        <translation>Строка %1 содержит байт NUL; файл переводов должен быть текстом в UTF-8.</translation>
    </message>
    <message>
        <source>The file holds no entries.</source>
        <translation>В файле нет записей.</translation>
    </message>
    <message>
        <source>This type of file is written for other tools, not read back.</source>
        <translation>Файлы этого типа записываются для других программ и обратно не читаются.</translation>
    </message>
    <message>
        <source>This type of file needs the translation&apos;s language.</source>
        <translation>Для файла этого типа нужен язык перевода.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no language code; give one such as de, pt-BR or zh-Hans.</source>
        <translation>«%1» — не код языка; укажите код вроде de, pt-BR или zh-Hans.</translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>Не удаётся записать файл: %1</translation>
    </message>
    <message>
        <source>(no id)</source>
        <translation>(нет идентификатора)</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>... и ещё %1
</translation>
    </message>
    <message>
        <source>The project could not be updated to the new map version.</source>
        <translation>Не удалось перенести проект на новую версию карты.</translation>
    </message>
    <message>
        <source>%1: %2 kept, %3 moved, %4 similar, %5 new, %6 gone</source>
        <translation>%1: без изменений %2, перемещено %3, похожих %4, новых %5, исчезло %6</translation>
    </message>
    <message>
        <source>XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff
Gettext PO (*.po)|*.po
CSV (*.csv)|*.csv
Translation memory, TMX (*.tmx)|*.tmx</source>
        <translation>XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff
Gettext PO (*.po)|*.po
CSV (*.csv)|*.csv
Память переводов, TMX (*.tmx)|*.tmx</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 запись</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n запись</numerusform>
            <numerusform>%n записи</numerusform>
            <numerusform>%n записей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>verdanis::TCodeLikeFilter</name>
    <message>
        <source>Hide code-like literals</source>
        <translation>Скрывать литералы, похожие на код</translation>
    </message>
</context>
<context>
    <name>verdanis::TEditingPanel</name>
    <message>
        <source>Original String:</source>
        <translation>Исходная строка:</translation>
    </message>
    <message>
        <source>Translated String:</source>
        <translation>Перевод:</translation>
    </message>
    <message>
        <source>1 repeat of this text was filled in.</source>
        <translation>Заполнен 1 повтор этого текста.</translation>
    </message>
    <message numerus="yes">
        <source>%n repeats of this text were filled in.</source>
        <translation>
            <numerusform>Заполнен %n повтор этого текста.</numerusform>
            <numerusform>Заполнено %n повтора этого текста.</numerusform>
            <numerusform>Заполнено %n повторов этого текста.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>verdanis::TFilterBar</name>
    <message>
        <source>Filter (Ctrl+F)</source>
        <translation>Фильтр (Ctrl+F)</translation>
    </message>
    <message>
        <source>All</source>
        <comment>filter: every entry</comment>
        <translation>Все</translation>
    </message>
    <message>
        <source>Untranslated</source>
        <comment>filter: entries not marked translated</comment>
        <translation>Непереведённые</translation>
    </message>
    <message>
        <source>Needs review</source>
        <comment>filter: entries with a translation not yet marked</comment>
        <translation>Требуют проверки</translation>
    </message>
    <message>
        <source>Translated</source>
        <comment>filter: entries marked translated</comment>
        <translation>Переведённые</translation>
    </message>
    <message>
        <source>With problems</source>
        <comment>filter: entries the checks find fault with</comment>
        <translation>С проблемами</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>How many rows the filter shows of how many the list has: &quot;12 of 340&quot;.</extracomment>
        <translation>%1 из %2</translation>
    </message>
</context>
<context>
    <name>verdanis::TFindingsPanel</name>
    <message>
        <source>&quot;%1&quot; cannot be stored in the project&apos;s code page; it would become &quot;?&quot;.</source>
        <translation>«%1» нельзя сохранить в кодовой странице проекта: символ превратится в «?».</translation>
    </message>
</context>
<context>
    <name>verdanis::TInformationPanel</name>
    <message>
        <source>Map Filename:</source>
        <translation>Файл карты:</translation>
    </message>
    <message>
        <source>Map File Size:</source>
        <translation>Размер карты:</translation>
    </message>
    <message>
        <source>Output Filename:</source>
        <translation>Файл результата:</translation>
    </message>
    <message>
        <source>Localize Builds:</source>
        <translation>Сборок перевода:</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Строки триггеров</translation>
    </message>
    <message>
        <source>Lua Strings</source>
        <translation>Строки Lua</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Строки Jass</translation>
    </message>
    <message>
        <source>&amp;Next Untranslated</source>
        <translation>Сл&amp;едующая непереведённая</translation>
    </message>
    <message>
        <source>Translated:</source>
        <translation>Переведено:</translation>
    </message>
    <message>
        <source>Map Languages:</source>
        <extracomment>Beside the languages whose texts the map holds besides its own, as codes of the game (&quot;deDE, ruRU&quot;).</extracomment>
        <translation>Языки карты:</translation>
    </message>
</context>
<context>
    <name>verdanis::TLanguageSwitch</name>
    <message>
        <source>System</source>
        <comment>the language choice that follows the system&apos;s language</comment>
        <translation>Язык системы</translation>
    </message>
</context>
<context>
    <name>verdanis::TMainForm</name>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Проект</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>&amp;Update to New Map Version...</source>
        <translation>Перенести на новую &amp;версию карты...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>&amp;Export Translations...</source>
        <translation>&amp;Экспорт переводов...</translation>
    </message>
    <message>
        <source>&amp;Import Translations...</source>
        <translation>&amp;Импорт переводов...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Wrap Long Lines</source>
        <translation>&amp;Переносить длинные строки</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>&amp;Операции</translation>
    </message>
    <message>
        <source>&amp;Start Translate</source>
        <translation>&amp;Начать перевод</translation>
    </message>
    <message>
        <source>&amp;Translate &amp;&amp; Protect</source>
        <translation>Перевести и &amp;защитить</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>П&amp;равка</translation>
    </message>
    <message>
        <source>&amp;Mark and Next Untranslated</source>
        <translation>&amp;Отметить и к следующей непереведённой</translation>
    </message>
    <message>
        <source>&amp;Previous Entry</source>
        <translation>&amp;Предыдущая запись</translation>
    </message>
    <message>
        <source>Ne&amp;xt Entry</source>
        <translation>С&amp;ледующая запись</translation>
    </message>
    <message>
        <source>&amp;Copy Source to Translation</source>
        <translation>&amp;Копировать оригинал в перевод</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Найти</translation>
    </message>
    <message>
        <source>Fill &amp;Repeats</source>
        <translation>&amp;Заполнять повторы</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>Verdanis %1

Translates Warcraft III maps; written with Qt 6 and StormLib.</source>
        <translation>Verdanis %1

Переводит карты Warcraft III; написан с использованием Qt 6 и StormLib.</translation>
    </message>
    <message>
        <source>No untranslated entry is left among the shown rows.</source>
        <translation>Среди показанных строк непереведённых записей не осталось.</translation>
    </message>
    <message>
        <source>No untranslated entry is left in this list.</source>
        <translation>В этом списке непереведённых записей не осталось.</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; no longer exists; it was removed from the recent projects.</source>
        <translation>Проект «%1» больше не существует; он удалён из списка недавних проектов.</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>Member:</source>
        <translation>Часть:</translation>
    </message>
    <message>
        <source>The campaign&apos;s own strings and each map inside it, with its translated entries of those its lists show: trigger strings, then script literals.</source>
        <translation>Собственные строки кампании и каждая карта в ней, с числом переведённых из показываемых записей: сначала строки триггеров, затем литералы скрипта.</translation>
    </message>
    <message>
        <source>The whole campaign: translated trigger strings, then script literals.</source>
        <translation>Вся кампания: переведённые строки триггеров, затем литералы скрипта.</translation>
    </message>
    <message>
        <source>All: %1</source>
        <translation>Всего: %1</translation>
    </message>
    <message>
        <source>No untranslated entry is left in this list of any member.</source>
        <translation>В этом списке ни в одной части кампании непереведённых записей не осталось.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a project (.ktr, .ktc) nor a map or campaign (.w3m, .w3x, .w3n).</source>
        <translation>«%1» — не проект (.ktr, .ktc) и не карта или кампания (.w3m, .w3x, .w3n).</translation>
    </message>
    <message>
        <source>Translate &amp;with More Languages...</source>
        <translation>Перевести на &amp;несколько языков...</translation>
    </message>
    <message>
        <source>&amp;Fill from Memory...</source>
        <translation>Запо&amp;лнить из памяти переводов...</translation>
    </message>
    <message>
        <source>Import Translation &amp;Memory...</source>
        <translation>Импорт &amp;памяти переводов...</translation>
    </message>
    <message>
        <source>&amp;Target Language...</source>
        <translation>&amp;Язык перевода...</translation>
    </message>
    <message>
        <source>Use Match &amp;%1</source>
        <translation>Использовать совпадение &amp;%1</translation>
    </message>
    <message>
        <source>Memory: off</source>
        <translation>Память: выключена</translation>
    </message>
    <message>
        <source>Memory: cannot be used</source>
        <translation>Память: недоступна</translation>
    </message>
    <message>
        <source>Memory: language not set</source>
        <translation>Память: язык не задан</translation>
    </message>
    <message>
        <source>Memory: %1</source>
        <translation>Память: %1</translation>
    </message>
    <message>
        <source>Memory: %1 → %2</source>
        <translation>Память: %1 → %2</translation>
    </message>
</context>
<context>
    <name>verdanis::TMemoryAccess</name>
    <message>
        <source>The translation memory %1 cannot be opened: %2</source>
        <translation>Не удаётся открыть память переводов %1: %2</translation>
    </message>
    <message>
        <source>The translation memory %1 is damaged or is no translation memory (%2).</source>
        <translation>Память переводов %1 повреждена или не является памятью переводов (%2).</translation>
    </message>
    <message>
        <source>The translation memory %1 was written by a newer version of Verdanis; it was left unchanged.</source>
        <translation>Память переводов %1 записана более новой версией Verdanis; она оставлена без изменений.</translation>
    </message>
    <message>
        <source>The translation memory %1 cannot be written: it or its folder is read-only.</source>
        <translation>Не удаётся записать память переводов %1: она или её папка только для чтения.</translation>
    </message>
    <message>
        <source>The translation memory %1 is locked by another program.</source>
        <translation>Память переводов %1 заблокирована другой программой.</translation>
    </message>
    <message>
        <source>The translation memory %1 cannot be written: the disk is full.</source>
        <translation>Не удаётся записать память переводов %1: диск заполнен.</translation>
    </message>
    <message>
        <source>The translation memory %1 failed: %2</source>
        <translation>Ошибка памяти переводов %1: %2</translation>
    </message>
    <message>
        <source>The project is not affected: it opens, saves and builds as before.</source>
        <translation>На проект это не влияет: он открывается, сохраняется и собирается как прежде.</translation>
    </message>
</context>
<context>
    <name>verdanis::TMemoryPanel</name>
    <message>
        <source>Translation Memory:</source>
        <translation>Память переводов:</translation>
    </message>
    <message>
        <source>No translation memory is in use.</source>
        <translation>Память переводов не используется.</translation>
    </message>
    <message>
        <source>The translation memory cannot be used.</source>
        <translation>Память переводов недоступна.</translation>
    </message>
    <message>
        <source>The memory offers matches once the project&apos;s language is known: Project → Target Language...</source>
        <translation>Память предложит совпадения, когда будет известен язык проекта: Проект → Язык перевода...</translation>
    </message>
    <message>
        <source>No matches.</source>
        <translation>Совпадений нет.</translation>
    </message>
    <message>
        <source>adapted</source>
        <translation>адаптировано</translation>
    </message>
</context>
<context>
    <name>verdanis::TMoreLanguagesDialog</name>
    <message>
        <source>Translate with More Languages</source>
        <translation>Перевод на несколько языков</translation>
    </message>
    <message>
        <source>The map is built from the open project as by &quot;Start Translate&quot;, and holds the trigger strings of each project below for players of its language. Each must be a project of the same map.</source>
        <translation>Карта собирается из открытого проекта, как по команде «Начать перевод», и содержит строки триггеров каждого проекта ниже для игроков на его языке. Каждый должен быть проектом той же карты.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>&amp;Add Project...</source>
        <translation>&amp;Добавить проект...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Убрать</translation>
    </message>
    <message>
        <source>Also as &amp;classic locale copies (game versions up to 1.31)</source>
        <translation>Также как &amp;классические копии по локали (версии игры до 1.31)</translation>
    </message>
    <message>
        <source>&amp;Protect the map, as &quot;Translate &amp;&amp; Protect&quot; does</source>
        <translation>&amp;Защитить карту, как «Перевести и защитить»</translation>
    </message>
    <message>
        <source>&amp;Build</source>
        <translation>&amp;Собрать</translation>
    </message>
    <message>
        <source>Each language can have one project only.</source>
        <translation>У каждого языка может быть только один проект.</translation>
    </message>
</context>
<context>
    <name>verdanis::TProjectDocument</name>
    <message>
        <source>Save current project?</source>
        <translation>Сохранить текущий проект?</translation>
    </message>
    <message>
        <source>Project Filename</source>
        <translation>Файл проекта</translation>
    </message>
    <message>
        <source>Verdanis Projects (*.ktr)|*.ktr</source>
        <translation>Проекты Verdanis (*.ktr)|*.ktr</translation>
    </message>
    <message>
        <source>Map Filename</source>
        <translation>Файл карты</translation>
    </message>
    <message>
        <source>Warcraft III Maps (*.w3m; *.w3x)|*.w3m;*.w3x</source>
        <translation>Карты Warcraft III (*.w3m; *.w3x)|*.w3m;*.w3x</translation>
    </message>
    <message>
        <source>Output Filename</source>
        <translation>Файл результата</translation>
    </message>
    <message>
        <source>Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x</source>
        <translation>Карты Warcraft III (*.w3m; *.w3x)|*.w3m; *.w3x</translation>
    </message>
    <message>
        <source>The recovery copy could not be written.</source>
        <translation>Не удалось записать резервную копию для восстановления.</translation>
    </message>
    <message>
        <source>The project could not be saved.</source>
        <translation>Не удалось сохранить проект.</translation>
    </message>
    <message>
        <source>The project could not be created.</source>
        <translation>Не удалось создать проект.</translation>
    </message>
    <message>
        <source>Unsaved work on this project was kept in a recovery copy from %1, newer than the project file.
Restore it?</source>
        <translation>Несохранённая работа над этим проектом сохранилась в резервной копии от %1, более новой, чем файл проекта.
Восстановить её?</translation>
    </message>
    <message>
        <source>The recovery copy could not be read; the project file is opened.</source>
        <translation>Не удалось прочитать резервную копию; открыт файл проекта.</translation>
    </message>
    <message>
        <source>Failed to open project. The map might have been removed or changed!</source>
        <translation>Не удалось открыть проект. Возможно, карта была удалена или изменена!</translation>
    </message>
    <message>
        <source>The translated map could not be written.</source>
        <translation>Не удалось записать переведённую карту.</translation>
    </message>
    <message>
        <source>Translation &amp; Protection completed!</source>
        <translation>Перевод и защита завершены!</translation>
    </message>
    <message>
        <source>Translation completed!</source>
        <translation>Перевод завершён!</translation>
    </message>
    <message>
        <source>

Translated map: %1</source>
        <translation>

Переведённая карта: %1</translation>
    </message>
    <message>
        <source>%1

But 1 translation was left out of the map; its original text stays:
%2</source>
        <translation>%1

Однако 1 перевод не вошёл в карту; там остаётся исходный текст:
%2</translation>
    </message>
    <message numerus="yes">
        <source>%1

But %n translations were left out of the map; their original text stays:
%2</source>
        <translation>
            <numerusform>%1

Однако %n перевод не вошёл в карту; там остаётся исходный текст:
%2</numerusform>
            <numerusform>%1

Однако %n перевода не вошли в карту; там остаётся исходный текст:
%2</numerusform>
            <numerusform>%1

Однако %n переводов не вошли в карту; там остаётся исходный текст:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The translations could not be exported.
%1</source>
        <translation>Не удалось экспортировать переводы.
%1</translation>
    </message>
    <message>
        <source>Choose a file of type .xlf, .xliff, .po or .csv.</source>
        <translation>Выберите файл типа .xlf, .xliff, .po или .csv.</translation>
    </message>
    <message>
        <source>The translations could not be imported.
%1</source>
        <translation>Не удалось импортировать переводы.
%1</translation>
    </message>
    <message>
        <source>Bring the project&apos;s translations over to the map as it is now?</source>
        <translation>Перенести переводы проекта на текущую версию карты?</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Строки триггеров</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Строки Jass</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was opened or saved, perhaps by another program or window. Saving replaces those changes with this window&apos;s project.</source>
        <translation>«%1» был изменён на диске после открытия или сохранения — возможно, другой программой или окном. Сохранение заменит эти изменения проектом из этого окна.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <source>1 entry has errors; the map will keep its original text.</source>
        <translation>1 запись содержит ошибки; в карте для неё останется исходный текст.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have errors; the map will keep their original text.</source>
        <translation>
            <numerusform>%n запись содержит ошибки; в карте для неё останется исходный текст.</numerusform>
            <numerusform>%n записи содержат ошибки; в карте для них останется исходный текст.</numerusform>
            <numerusform>%n записей содержат ошибки; в карте для них останется исходный текст.</numerusform>
        </translation>
    </message>
    <message>
        <source>Build Anyway</source>
        <translation>Всё равно собрать</translation>
    </message>
    <message>
        <source>Don&apos;t Build</source>
        <translation>Не собирать</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name of a translation file; end it with .xlf, .xliff, .po, .csv or .tmx.</source>
        <translation>«%1» не похоже на имя файла переводов; имя должно оканчиваться на .xlf, .xliff, .po, .csv или .tmx.</translation>
    </message>
    <message>
        <source>The translation&apos;s language, as a code such as de, pt-BR or zh-Hans:</source>
        <translation>Язык перевода в виде кода, например de, pt-BR или zh-Hans:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no language code. Give one such as de, pt-BR or zh-Hans:</source>
        <translation>«%1» — не код языка. Укажите код вроде de, pt-BR или zh-Hans:</translation>
    </message>
    <message>
        <source>Exported %1 to %2 (%3).</source>
        <translation>Экспортировано в %2 (%3): %1.</translation>
    </message>
    <message>
        <source>
%1 left out: they hold control characters XML cannot carry; PO and CSV carry them.</source>
        <translation>
Пропущено: %1 — в них управляющие символы, которые не допускает XML; PO и CSV их допускают.</translation>
    </message>
    <message>
        <source>%1 of the file cannot be applied:

</source>
        <translation>Нельзя применить из файла: %1

</translation>
    </message>
    <message>
        <source>
Apply the other %1?</source>
        <translation>
Применить остальные (%1)?</translation>
    </message>
    <message>
        <source>Apply %1</source>
        <translation>Применить: %1</translation>
    </message>
    <message>
        <source>Import Nothing</source>
        <translation>Ничего не импортировать</translation>
    </message>
    <message>
        <source>Imported %1, %2 changed.</source>
        <translation>Импортировано: %1, изменено: %2.</translation>
    </message>
    <message>
        <source>Project File for the New Map Version</source>
        <translation>Файл проекта для новой версии карты</translation>
    </message>
    <message>
        <source>The new version needs a project file of its own; &quot;%1&quot; stays as it is. Choose another name.</source>
        <translation>Новой версии нужен собственный файл проекта; «%1» останется как есть. Выберите другое имя.</translation>
    </message>
    <message>
        <source>The project &quot;%4&quot; now belongs to &quot;%1&quot;.

%2
%3

Moved and similar entries carry their old translation unmarked, for review. The new project is not saved yet; the old one stays as it was.</source>
        <translation>Проект «%4» теперь относится к карте «%1».

%2
%3

Перемещённые и похожие записи получили прежний перевод без отметки — для проверки. Новый проект ещё не сохранён; старый остался как был.</translation>
    </message>
    <message>
        <source>Verdanis Projects (*.ktr; *.ktc)|*.ktr;*.ktc</source>
        <translation>Проекты Verdanis (*.ktr; *.ktc)|*.ktr;*.ktc</translation>
    </message>
    <message>
        <source>war3campaign.w3f names it, but the campaign does not hold it</source>
        <translation>war3campaign.w3f её называет, но в кампании её нет</translation>
    </message>
    <message>
        <source>it cannot be read whole out of the campaign</source>
        <translation>её не удаётся целиком прочитать из кампании</translation>
    </message>
    <message>
        <source>it is not a map that can be read</source>
        <translation>это не карта, которую можно прочитать</translation>
    </message>
    <message>
        <source>it is a campaign itself; a campaign inside a campaign is not opened</source>
        <translation>это сама кампания; кампания внутри кампании не открывается</translation>
    </message>
    <message>
        <source>another member has the same name</source>
        <translation>у другой части кампании то же имя</translation>
    </message>
    <message>
        <source>Warcraft III Maps and Campaigns (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n</source>
        <translation>Карты и кампании Warcraft III (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n</translation>
    </message>
    <message>
        <source>Verdanis Campaign Projects (*.ktc)|*.ktc</source>
        <translation>Проекты кампаний Verdanis (*.ktc)|*.ktc</translation>
    </message>
    <message>
        <source>These maps of the campaign could not be read and were left out; the other members are in the project:</source>
        <translation>Эти карты кампании не удалось прочитать, и они пропущены; остальные части кампании вошли в проект:</translation>
    </message>
    <message>
        <source>Warcraft III Campaigns (*.w3n)|*.w3n</source>
        <translation>Кампании Warcraft III (*.w3n)|*.w3n</translation>
    </message>
    <message>
        <source>1 entry has errors; the campaign will keep its original text.</source>
        <translation>1 запись содержит ошибки; в кампании для неё останется исходный текст.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have errors; the campaign will keep their original text.</source>
        <translation>
            <numerusform>%n запись содержит ошибки; в кампании для неё останется исходный текст.</numerusform>
            <numerusform>%n записи содержат ошибки; в кампании для них останется исходный текст.</numerusform>
            <numerusform>%n записей содержат ошибки; в кампании для них останется исходный текст.</numerusform>
        </translation>
    </message>
    <message>
        <source>The translated campaign could not be written.</source>
        <translation>Не удалось записать переведённую кампанию.</translation>
    </message>
    <message>
        <source>

Translated campaign: %1</source>
        <translation>

Переведённая кампания: %1</translation>
    </message>
    <message>
        <source>%1: 1 translation was left out; its original text stays:
%2</source>
        <translation>%1: 1 перевод не вошёл; там остаётся исходный текст:
%2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n translations were left out; their original text stays:
%2</source>
        <translation>
            <numerusform>%1: %n перевод не вошёл; там остаётся исходный текст:
%2</numerusform>
            <numerusform>%1: %n перевода не вошли; там остаётся исходный текст:
%2</numerusform>
            <numerusform>%1: %n переводов не вошли; там остаётся исходный текст:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose at least one other project to build the map with.</source>
        <translation>Выберите хотя бы один другой проект для сборки карты.</translation>
    </message>
    <message>
        <source>The project for %1 could not be opened; nothing was written.</source>
        <translation>Не удалось открыть проект для %1; ничего не записано.</translation>
    </message>
    <message>
        <source>

More languages in the map: %1</source>
        <translation>

Другие языки в карте: %1</translation>
    </message>
    <message>
        <source>

%1: 1 translation was left out; the map&apos;s own text stays for it:
%2</source>
        <translation>

%1: 1 перевод не вошёл; там остаётся текст карты:
%2</translation>
    </message>
    <message numerus="yes">
        <source>

%1: %n translations were left out; the map&apos;s own text stays for them:
%2</source>
        <translation>
            <numerusform>

%1: %n перевод не вошёл; там остаётся текст карты:
%2</numerusform>
            <numerusform>

%1: %n перевода не вошли; там остаётся текст карты:
%2</numerusform>
            <numerusform>

%1: %n переводов не вошли; там остаётся текст карты:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The game has no language &quot;%1&quot;; nothing was written.</source>
        <translation>В игре нет языка «%1»; ничего не записано.</translation>
    </message>
    <message>
        <source>%1 is chosen for more than one project; each language can have one project only. Nothing was written.</source>
        <translation>%1 выбран для нескольких проектов; у каждого языка может быть только один проект. Ничего не записано.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, chosen for %2, is not a project of this map: its trigger strings are not the map&apos;s. Nothing was written.</source>
        <translation>«%1», выбранный для %2, не является проектом этой карты: его строки триггеров не совпадают со строками карты. Ничего не записано.</translation>
    </message>
    <message>
        <source>The map holds no trigger strings for %1.</source>
        <translation>В карте нет строк триггеров для %1.</translation>
    </message>
    <message>
        <source>Import Translation Memory</source>
        <translation>Импорт памяти переводов</translation>
    </message>
    <message>
        <source>Translation memory, TMX (*.tmx)|*.tmx</source>
        <translation>Память переводов, TMX (*.tmx)|*.tmx</translation>
    </message>
    <message>
        <source>Which language is this project translated into?
The translation memory offers earlier translations in it and keeps this project&apos;s.
A code such as de, pt-BR or zh-Hans:</source>
        <translation>На какой язык переводится этот проект?
Память переводов предлагает прежние переводы на этот язык и сохраняет переводы этого проекта.
Код, например de, pt-BR или zh-Hans:</translation>
    </message>
    <message>
        <source>No translation memory is in use.</source>
        <translation>Память переводов не используется.</translation>
    </message>
    <message>
        <source>The entries could not be filled from the translation memory.
%1</source>
        <translation>Не удалось заполнить записи из памяти переводов.
%1</translation>
    </message>
    <message>
        <source>Filled 1 entry from the translation memory (%1).</source>
        <translation>Из памяти переводов заполнена 1 запись (%1).</translation>
    </message>
    <message numerus="yes">
        <source>Filled %n entries from the translation memory (%1).</source>
        <translation>
            <numerusform>Из памяти переводов заполнена %n запись (%1).</numerusform>
            <numerusform>Из памяти переводов заполнены %n записи (%1).</numerusform>
            <numerusform>Из памяти переводов заполнено %n записей (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>Exact: %1 (marked), adapted: %2, similar: %3.</source>
        <translation>Точных: %1 (отмечены), адаптированных: %2, похожих: %3.</translation>
    </message>
    <message>
        <source>Exact: %1, adapted: %2, similar: %3.</source>
        <translation>Точных: %1, адаптированных: %2, похожих: %3.</translation>
    </message>
    <message>
        <source>The unmarked ones wait for your review.</source>
        <translation>Неотмеченные ждут вашей проверки.</translation>
    </message>
    <message>
        <source>The translation memory %1 could not be imported.
%2</source>
        <translation>Не удалось импортировать память переводов %1.
%2</translation>
    </message>
    <message>
        <source>Added before the failure: %1.</source>
        <translation>Добавлено до ошибки: %1.</translation>
    </message>
    <message>
        <source>Imported %1 into the translation memory.
Units read: %2, translations: %3, new: %4.</source>
        <translation>%1 импортирован в память переводов.
Прочитано единиц: %2, переводов: %3, новых: %4.</translation>
    </message>
    <message>
        <source>Units left out, without a translation: %1.</source>
        <translation>Пропущено единиц без перевода: %1.</translation>
    </message>
    <message>
        <source>
The file is %1 bytes, more than the %2 MiB an import reads: it cannot be imported back whole.</source>
        <translation>
Файл занимает %1 байт, больше %2 МиБ, которые читает импорт: его нельзя импортировать обратно целиком.</translation>
    </message>
</context>
<context>
    <name>verdanis::TQtUserInteraction</name>
    <message>
        <source>Fill from Memory</source>
        <translation>Заполнить из памяти переводов</translation>
    </message>
    <message>
        <source>Fills each untranslated entry with the best match of the translation memory. Adapted and similar matches stay unmarked, for review.</source>
        <translation>Заполняет каждую непереведённую запись лучшим совпадением из памяти переводов. Адаптированные и похожие совпадения остаются неотмеченными, для проверки.</translation>
    </message>
    <message>
        <source>&amp;Mark exact matches as translated</source>
        <translation>&amp;Отмечать точные совпадения как переведённые</translation>
    </message>
    <message>
        <source>Least &amp;score of a similar match:</source>
        <translation>Наименьший &amp;балл похожего совпадения:</translation>
    </message>
</context>
<context>
    <name>verdanis::TStringListModel</name>
    <message>
        <source>Original String</source>
        <translation>Исходная строка</translation>
    </message>
    <message>
        <source>Translated String</source>
        <translation>Перевод</translation>
    </message>
</context>
</TS>
