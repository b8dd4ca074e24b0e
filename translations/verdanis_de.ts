<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ErrorText</name>
    <message>
        <source>The map &quot;%1&quot; does not exist or cannot be read.</source>
        <translation>Die Karte „%1“ existiert nicht oder kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Warcraft III map archive that can be read.</source>
        <translation>„%1“ ist kein lesbares Kartenarchiv von Warcraft III.</translation>
    </message>
    <message>
        <source>A file inside the map &quot;%1&quot; could not be read.</source>
        <translation>Eine Datei in der Karte „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The map &quot;%1&quot; has been replaced or changed since the project was made.</source>
        <translation>Die Karte „%1“ wurde seit dem Erstellen des Projekts ersetzt oder geändert.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be read.</source>
        <translation>Die Projektdatei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; is damaged.</source>
        <translation>Die Projektdatei „%1“ ist beschädigt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written.</source>
        <translation>„%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The disk is full: &quot;%1&quot; could not be written.</source>
        <translation>Der Datenträger ist voll: „%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is the map being translated; choose another output file.</source>
        <translation>Die Ausgabekarte „%1“ ist die Karte, die übersetzt wird; wählen Sie eine andere Ausgabedatei.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is the project file; choose another output file.</source>
        <translation>Die Ausgabekarte „%1“ ist die Projektdatei; wählen Sie eine andere Ausgabedatei.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is not a regular file (a device or a pipe); choose another output file.</source>
        <translation>Die Ausgabekarte „%1“ ist keine gewöhnliche Datei (ein Gerät oder eine Pipe); wählen Sie eine andere Ausgabedatei.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; cannot be created or replaced.</source>
        <translation>Die Ausgabekarte „%1“ kann nicht erstellt oder ersetzt werden.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; could not be updated.</source>
        <translation>Die Ausgabekarte „%1“ konnte nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>The texts of the map &quot;%1&quot; no longer match the project: the map has been replaced or edited, and nothing was written.
&quot;Update to New Map Version...&quot; in the Project menu brings the translations over to the map as it is now.</source>
        <translation>Die Texte der Karte „%1“ passen nicht mehr zum Projekt: Die Karte wurde ersetzt oder bearbeitet, und es wurde nichts geschrieben.
„Auf neue Kartenversion aktualisieren...“ im Menü „Projekt“ überträgt die Übersetzungen auf den jetzigen Stand der Karte.</translation>
    </message>
    <message>
        <source>Unknown error with &quot;%1&quot;.</source>
        <translation>Unbekannter Fehler bei „%1“.</translation>
    </message>
    <message>
        <source>the map&apos;s script no longer holds this text there</source>
        <translation>das Skript der Karte hat an dieser Stelle nicht mehr diesen Text</translation>
    </message>
    <message>
        <source>the map&apos;s script no longer has this string</source>
        <translation>das Skript der Karte enthält diesen String nicht mehr</translation>
    </message>
    <message>
        <source>the translation has an unescaped &quot; or ends in a single \</source>
        <translation>die Übersetzung hat ein nicht maskiertes &quot; oder endet auf ein einzelnes \</translation>
    </message>
    <message>
        <source>a line of the translation starts with }</source>
        <translation>eine Zeile der Übersetzung beginnt mit }</translation>
    </message>
    <message>
        <source>the translation would end its Lua string early or is no valid Lua string</source>
        <translation>die Übersetzung würde ihren Lua-String vorzeitig beenden oder ist kein gültiger Lua-String</translation>
    </message>
    <message>
        <source>the translation has a \ before a character other than \ &quot; n r t b f</source>
        <translation>die Übersetzung hat ein \ vor einem anderen Zeichen als \ &quot; n r t b f</translation>
    </message>
    <message>
        <source>the translation is longer than 4,095 bytes</source>
        <translation>die Übersetzung ist länger als 4.095 Bytes</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>... und %1 weitere
</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Trigger-Strings</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Jass-Strings</translation>
    </message>
    <message>
        <source>%1 row %2 (%3) &quot;%4&quot;: %5</source>
        <extracomment>A list, a row of it, the entry&apos;s identity, the start of its original text and the reason.</extracomment>
        <translation>%1 Zeile %2 (%3) „%4“: %5</translation>
    </message>
</context>
<context>
    <name>FindingText</name>
    <message>
        <source>A line break ends a Lua string; write \n.</source>
        <translation>Ein Zeilenumbruch beendet einen Lua-String; schreiben Sie \n.</translation>
    </message>
    <message>
        <source>A single \ at the end would take the closing quote; write \\.</source>
        <translation>Ein einzelnes \ am Ende würde das schließende Anführungszeichen verschlucken; schreiben Sie \\.</translation>
    </message>
    <message>
        <source>An unescaped %1 ends this Lua string early; write \%1.</source>
        <translation>Ein nicht maskiertes %1 beendet diesen Lua-String vorzeitig; schreiben Sie \%1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would close this Lua long string early.</source>
        <translation>„%1“ würde diesen langen Lua-String vorzeitig schließen.</translation>
    </message>
    <message>
        <source>An unescaped &quot; or a single \ at the end breaks the script; write \&quot; or \\.</source>
        <translation>Ein nicht maskiertes &quot; oder ein einzelnes \ am Ende zerstört das Skript; schreiben Sie \&quot; oder \\.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a \ may only stand before \ &quot; n r t b f.</source>
        <translation>„%1“: Ein \ darf nur vor \ &quot; n r t b f stehen.</translation>
    </message>
    <message>
        <source>%1 bytes: a script string may hold at most 4,095.</source>
        <translation>%1 Bytes: Ein Skript-String darf höchstens 4.095 enthalten.</translation>
    </message>
    <message>
        <source>A line starting with } would end the string early.</source>
        <translation>Eine Zeile, die mit } beginnt, würde den String vorzeitig beenden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: Lua knows no such escape; write \\ for a backslash.</source>
        <translation>„%1“: Diese Escape-Sequenz kennt Lua nicht; schreiben Sie \\ für einen Backslash.</translation>
    </message>
    <message>
        <source>The colour codes differ from the original&apos;s (original %1, translation %2).</source>
        <translation>Die Farbcodes weichen vom Original ab (Original %1, Übersetzung %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no colour code: |c takes 8 hex digits.</source>
        <translation>„%1“ ist kein Farbcode: |c verlangt 8 Hexadezimalziffern.</translation>
    </message>
    <message>
        <source>The number of |r differs (original %1, translation %2).</source>
        <translation>Die Anzahl der |r weicht ab (Original %1, Übersetzung %2).</translation>
    </message>
    <message>
        <source>The number of |n differs (original %1, translation %2).</source>
        <translation>Die Anzahl der |n weicht ab (Original %1, Übersetzung %2).</translation>
    </message>
    <message>
        <source>The number of line breaks differs (original %1, translation %2).</source>
        <translation>Die Anzahl der Zeilenumbrüche weicht ab (Original %1, Übersetzung %2).</translation>
    </message>
    <message>
        <source>The data references differ: %1.</source>
        <translation>Die Datenverweise weichen ab: %1.</translation>
    </message>
    <message>
        <source>Leading spaces differ (original %1, translation %2).</source>
        <translation>Die Leerzeichen am Anfang weichen ab (Original %1, Übersetzung %2).</translation>
    </message>
    <message>
        <source>Trailing spaces differ (original %1, translation %2).</source>
        <translation>Die Leerzeichen am Ende weichen ab (Original %1, Übersetzung %2).</translation>
    </message>
    <message>
        <source>Marked as translated, but the translation is empty.</source>
        <translation>Als übersetzt markiert, aber die Übersetzung ist leer.</translation>
    </message>
    <message>
        <source>The original looks like code (a path, key or order); translating it may break the map.</source>
        <translation>Das Original sieht aus wie Code (ein Pfad, Schlüssel oder Befehl); eine Übersetzung kann die Karte beschädigen.</translation>
    </message>
    <message>
        <source>The translation is a TRIGSTR_ reference.</source>
        <translation>Die Übersetzung ist ein TRIGSTR_-Verweis.</translation>
    </message>
    <message>
        <source>The original is one character (a hotkey?); the translation has %1.</source>
        <translation>Das Original ist ein einzelnes Zeichen (ein Hotkey?); die Übersetzung hat %1.</translation>
    </message>
    <message>
        <source>%1 bytes: script strings over 1,023 bytes may break the script or saved games.</source>
        <translation>%1 Bytes: Skript-Strings über 1.023 Bytes können das Skript oder Spielstände beschädigen.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>line %1, literal %2</source>
        <translation>Zeile %1, Literal %2</translation>
    </message>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 Bytes</translation>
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
        <translation>%1: %2 von %3 übersetzt; %4 zu prüfen (eine Übersetzung, noch nicht markiert), %5 unberührt</translation>
    </message>
    <message>
        <source>%1 of %2 strings, %3 of %4 %5</source>
        <translation>%1 von %2 Strings, %3 von %4 %5</translation>
    </message>
    <message>
        <source>Trigger strings</source>
        <translation>Trigger-Strings</translation>
    </message>
    <message>
        <source>%1 literals</source>
        <translation>%1-Literale</translation>
    </message>
</context>
<context>
    <name>TProjectDocument</name>
    <message>
        <source>Export Translations</source>
        <translation>Übersetzungen exportieren</translation>
    </message>
    <message>
        <source>Import Translations</source>
        <translation>Übersetzungen importieren</translation>
    </message>
    <message>
        <source>Translations (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv</source>
        <translation>Übersetzungen (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv</translation>
    </message>
    <message>
        <source>the entry has no id</source>
        <translation>der Eintrag hat keine ID</translation>
    </message>
    <message>
        <source>no entry of the project has this id</source>
        <translation>kein Eintrag des Projekts hat diese ID</translation>
    </message>
    <message>
        <source>the source text differs from the project&apos;s</source>
        <translation>der Originaltext weicht von dem des Projekts ab</translation>
    </message>
    <message>
        <source>the file holds this id more than once</source>
        <translation>die Datei enthält diese ID mehrmals</translation>
    </message>
    <message>
        <source>the project holds more than one entry with this id</source>
        <translation>das Projekt hat mehr als einen Eintrag mit dieser ID</translation>
    </message>
    <message>
        <source>not applied</source>
        <translation>nicht übernommen</translation>
    </message>
    <message>
        <source>The file is a folder, pipe or device, not a file.</source>
        <translation>Das ist ein Ordner, eine Pipe oder ein Gerät, keine Datei.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB.</source>
        <translation>Die Datei ist größer als %1 MiB.</translation>
    </message>
    <message>
        <source>Line %1 holds a NUL byte; a translation file is UTF-8 text.</source>
        <translation>Zeile %1 enthält ein NUL-Byte; eine Übersetzungsdatei ist UTF-8-Text.</translation>
    </message>
    <message>
        <source>The file holds no entries.</source>
        <translation>Die Datei enthält keine Einträge.</translation>
    </message>
    <message>
        <source>This type of file is written for other tools, not read back.</source>
        <translation>Dieser Dateityp wird für andere Werkzeuge geschrieben, nicht zurückgelesen.</translation>
    </message>
    <message>
        <source>This type of file needs the translation&apos;s language.</source>
        <translation>Dieser Dateityp braucht die Sprache der Übersetzung.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no language code; give one such as de, pt-BR or zh-Hans.</source>
        <translation>„%1“ ist kein Sprachcode; geben Sie einen wie de, pt-BR oder zh-Hans an.</translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>Die Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>(no id)</source>
        <translation>(keine ID)</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>... und %1 weitere
</translation>
    </message>
    <message>
        <source>The project could not be updated to the new map version.</source>
        <translation>Das Projekt konnte nicht auf die neue Kartenversion aktualisiert werden.</translation>
    </message>
    <message>
        <source>%1: %2 kept, %3 moved, %4 similar, %5 new, %6 gone</source>
        <translation>%1: %2 unverändert, %3 verschoben, %4 ähnlich, %5 neu, %6 entfallen</translation>
    </message>
    <message>
        <source>XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff
Gettext PO (*.po)|*.po
CSV (*.csv)|*.csv
Translation memory, TMX (*.tmx)|*.tmx</source>
        <translation>XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff
Gettext PO (*.po)|*.po
CSV (*.csv)|*.csv
Translation-Memory, TMX (*.tmx)|*.tmx</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>verdanis::TCodeLikeFilter</name>
    <message>
        <source>Hide code-like literals</source>
        <translation>Code-artige Literale ausblenden</translation>
    </message>
</context>
<context>
    <name>verdanis::TEditingPanel</name>
    <message>
        <source>Original String:</source>
        <translation>Originaltext:</translation>
    </message>
    <message>
        <source>Translated String:</source>
        <translation>Übersetzung:</translation>
    </message>
    <message>
        <source>1 repeat of this text was filled in.</source>
        <translation>1 Wiederholung dieses Textes wurde ausgefüllt.</translation>
    </message>
    <message numerus="yes">
        <source>%n repeats of this text were filled in.</source>
        <translation>
            <numerusform>%n Wiederholung dieses Textes wurde ausgefüllt.</numerusform>
            <numerusform>%n Wiederholungen dieses Textes wurden ausgefüllt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>verdanis::TFilterBar</name>
    <message>
        <source>Filter (Ctrl+F)</source>
        <translation>Filtern (Strg+F)</translation>
    </message>
    <message>
        <source>All</source>
        <comment>filter: every entry</comment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Untranslated</source>
        <comment>filter: entries not marked translated</comment>
        <translation>Unübersetzt</translation>
    </message>
    <message>
        <source>Needs review</source>
        <comment>filter: entries with a translation not yet marked</comment>
        <translation>Zu prüfen</translation>
    </message>
    <message>
        <source>Translated</source>
        <comment>filter: entries marked translated</comment>
        <translation>Übersetzt</translation>
    </message>
    <message>
        <source>With problems</source>
        <comment>filter: entries the checks find fault with</comment>
        <translation>Mit Problemen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>How many rows the filter shows of how many the list has: &quot;12 of 340&quot;.</extracomment>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>verdanis::TFindingsPanel</name>
    <message>
        <source>&quot;%1&quot; cannot be stored in the project&apos;s code page; it would become &quot;?&quot;.</source>
        <translation>„%1“ lässt sich in der Codepage des Projekts nicht speichern; es würde zu „?“.</translation>
    </message>
</context>
<context>
    <name>verdanis::TInformationPanel</name>
    <message>
        <source>Map Filename:</source>
        <translation>Kartendatei:</translation>
    </message>
    <message>
        <source>Map File Size:</source>
        <translation>Kartengröße:</translation>
    </message>
    <message>
        <source>Output Filename:</source>
        <translation>Ausgabedatei:</translation>
    </message>
    <message>
        <source>Localize Builds:</source>
        <translation>Übersetzte Builds:</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Trigger-Strings</translation>
    </message>
    <message>
        <source>Lua Strings</source>
        <translation>Lua-Strings</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Jass-Strings</translation>
    </message>
    <message>
        <source>&amp;Next Untranslated</source>
        <translation>&amp;Nächster unübersetzter</translation>
    </message>
    <message>
        <source>Translated:</source>
        <translation>Übersetzt:</translation>
    </message>
    <message>
        <source>Map Languages:</source>
        <extracomment>Beside the languages whose texts the map holds besides its own, as codes of the game (&quot;deDE, ruRU&quot;).</extracomment>
        <translation>Kartensprachen:</translation>
    </message>
</context>
<context>
    <name>verdanis::TLanguageSwitch</name>
    <message>
        <source>System</source>
        <comment>the language choice that follows the system&apos;s language</comment>
        <translation>Systemsprache</translation>
    </message>
</context>
<context>
    <name>verdanis::TMainForm</name>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projekt</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Erstellen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Update to New Map Version...</source>
        <translation>Auf neue Karten&amp;version aktualisieren...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Export Translations...</source>
        <translation>Übersetzungen e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Import Translations...</source>
        <translation>Übersetzungen &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Wrap Long Lines</source>
        <translation>Lange Zeilen &amp;umbrechen</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>&amp;Vorgang</translation>
    </message>
    <message>
        <source>&amp;Start Translate</source>
        <translation>Übersetzung &amp;starten</translation>
    </message>
    <message>
        <source>&amp;Translate &amp;&amp; Protect</source>
        <translation>&amp;Übersetzen &amp;&amp; schützen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Mark and Next Untranslated</source>
        <translation>&amp;Markieren und zum nächsten unübersetzten</translation>
    </message>
    <message>
        <source>&amp;Previous Entry</source>
        <translation>&amp;Vorheriger Eintrag</translation>
    </message>
    <message>
        <source>Ne&amp;xt Entry</source>
        <translation>&amp;Nächster Eintrag</translation>
    </message>
    <message>
        <source>&amp;Copy Source to Translation</source>
        <translation>Original in Übersetzung &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Fill &amp;Repeats</source>
        <translation>&amp;Wiederholungen ausfüllen</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Verdanis %1

Translates Warcraft III maps; written with Qt 6 and StormLib.</source>
        <translation>Verdanis %1

Übersetzt Karten für Warcraft III; geschrieben mit Qt 6 und StormLib.</translation>
    </message>
    <message>
        <source>No untranslated entry is left among the shown rows.</source>
        <translation>Unter den angezeigten Zeilen ist kein unübersetzter Eintrag mehr.</translation>
    </message>
    <message>
        <source>No untranslated entry is left in this list.</source>
        <translation>In dieser Liste ist kein unübersetzter Eintrag mehr.</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; no longer exists; it was removed from the recent projects.</source>
        <translation>Das Projekt „%1“ existiert nicht mehr; es wurde aus den zuletzt verwendeten Projekten entfernt.</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Member:</source>
        <translation>Mitglied:</translation>
    </message>
    <message>
        <source>The campaign&apos;s own strings and each map inside it, with its translated entries of those its lists show: trigger strings, then script literals.</source>
        <translation>Die eigenen Strings der Kampagne und jede Karte darin, mit ihren übersetzten von den angezeigten Einträgen: erst Trigger-Strings, dann Skript-Literale.</translation>
    </message>
    <message>
        <source>The whole campaign: translated trigger strings, then script literals.</source>
        <translation>Die ganze Kampagne: übersetzte Trigger-Strings, dann Skript-Literale.</translation>
    </message>
    <message>
        <source>All: %1</source>
        <translation>Gesamt: %1</translation>
    </message>
    <message>
        <source>No untranslated entry is left in this list of any member.</source>
        <translation>In dieser Liste ist in keinem Mitglied ein unübersetzter Eintrag mehr.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a project (.ktr, .ktc) nor a map or campaign (.w3m, .w3x, .w3n).</source>
        <translation>„%1“ ist weder ein Projekt (.ktr, .ktc) noch eine Karte oder Kampagne (.w3m, .w3x, .w3n).</translation>
    </message>
    <message>
        <source>Translate &amp;with More Languages...</source>
        <translation>Mit &amp;weiteren Sprachen übersetzen...</translation>
    </message>
    <message>
        <source>&amp;Fill from Memory...</source>
        <translation>Aus Übersetzungsspeicher fü&amp;llen...</translation>
    </message>
    <message>
        <source>Import Translation &amp;Memory...</source>
        <translation>Übersetzungsspeicher i&amp;mportieren...</translation>
    </message>
    <message>
        <source>&amp;Target Language...</source>
        <translation>&amp;Zielsprache...</translation>
    </message>
    <message>
        <source>Use Match &amp;%1</source>
        <translation>Treffer &amp;%1 übernehmen</translation>
    </message>
    <message>
        <source>Memory: off</source>
        <translation>Speicher: aus</translation>
    </message>
    <message>
        <source>Memory: cannot be used</source>
        <translation>Speicher: nicht nutzbar</translation>
    </message>
    <message>
        <source>Memory: language not set</source>
        <translation>Speicher: Sprache nicht festgelegt</translation>
    </message>
    <message>
        <source>Memory: %1</source>
        <translation>Speicher: %1</translation>
    </message>
    <message>
        <source>Memory: %1 → %2</source>
        <translation>Speicher: %1 → %2</translation>
    </message>
</context>
<context>
    <name>verdanis::TMemoryAccess</name>
    <message>
        <source>The translation memory %1 cannot be opened: %2</source>
        <translation>Der Übersetzungsspeicher %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The translation memory %1 is damaged or is no translation memory (%2).</source>
        <translation>Der Übersetzungsspeicher %1 ist beschädigt oder kein Übersetzungsspeicher (%2).</translation>
    </message>
    <message>
        <source>The translation memory %1 was written by a newer version of Verdanis; it was left unchanged.</source>
        <translation>Der Übersetzungsspeicher %1 wurde von einer neueren Version von Verdanis geschrieben; er bleibt unverändert.</translation>
    </message>
    <message>
        <source>The translation memory %1 cannot be written: it or its folder is read-only.</source>
        <translation>Der Übersetzungsspeicher %1 kann nicht geschrieben werden: er oder sein Ordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The translation memory %1 is locked by another program.</source>
        <translation>Der Übersetzungsspeicher %1 ist von einem anderen Programm gesperrt.</translation>
    </message>
    <message>
        <source>The translation memory %1 cannot be written: the disk is full.</source>
        <translation>Der Übersetzungsspeicher %1 kann nicht geschrieben werden: der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The translation memory %1 failed: %2</source>
        <translation>Der Übersetzungsspeicher %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The project is not affected: it opens, saves and builds as before.</source>
        <translation>Das Projekt ist davon nicht betroffen: es lässt sich wie bisher öffnen, speichern und erstellen.</translation>
    </message>
</context>
<context>
    <name>verdanis::TMemoryPanel</name>
    <message>
        <source>Translation Memory:</source>
        <translation>Übersetzungsspeicher:</translation>
    </message>
    <message>
        <source>No translation memory is in use.</source>
        <translation>Es wird kein Übersetzungsspeicher verwendet.</translation>
    </message>
    <message>
        <source>The translation memory cannot be used.</source>
        <translation>Der Übersetzungsspeicher kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The memory offers matches once the project&apos;s language is known: Project → Target Language...</source>
        <translation>Der Speicher bietet Treffer an, sobald die Sprache des Projekts bekannt ist: Projekt → Zielsprache...</translation>
    </message>
    <message>
        <source>No matches.</source>
        <translation>Keine Treffer.</translation>
    </message>
    <message>
        <source>adapted</source>
        <translation>angepasst</translation>
    </message>
</context>
<context>
    <name>verdanis::TMoreLanguagesDialog</name>
    <message>
        <source>Translate with More Languages</source>
        <translation>Mit weiteren Sprachen übersetzen</translation>
    </message>
    <message>
        <source>The map is built from the open project as by &quot;Start Translate&quot;, and holds the trigger strings of each project below for players of its language. Each must be a project of the same map.</source>
        <translation>Die Karte wird wie bei „Übersetzung starten“ aus dem offenen Projekt erstellt und enthält für Spieler der jeweiligen Sprache die Trigger-Strings jedes Projekts unten. Jedes muss ein Projekt derselben Karte sein.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>&amp;Add Project...</source>
        <translation>Projekt &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>E&amp;ntfernen</translation>
    </message>
    <message>
        <source>Also as &amp;classic locale copies (game versions up to 1.31)</source>
        <translation>Auch als &amp;klassische Locale-Kopien (Spielversionen bis 1.31)</translation>
    </message>
    <message>
        <source>&amp;Protect the map, as &quot;Translate &amp;&amp; Protect&quot; does</source>
        <translation>Karte &amp;schützen, wie „Übersetzen &amp;&amp; schützen“</translation>
    </message>
    <message>
        <source>&amp;Build</source>
        <translation>&amp;Erstellen</translation>
    </message>
    <message>
        <source>Each language can have one project only.</source>
        <translation>Jede Sprache kann nur ein Projekt haben.</translation>
    </message>
</context>
<context>
    <name>verdanis::TProjectDocument</name>
    <message>
        <source>Save current project?</source>
        <translation>Aktuelles Projekt speichern?</translation>
    </message>
    <message>
        <source>Project Filename</source>
        <translation>Projektdatei</translation>
    </message>
    <message>
        <source>Verdanis Projects (*.ktr)|*.ktr</source>
        <translation>Verdanis-Projekte (*.ktr)|*.ktr</translation>
    </message>
    <message>
        <source>Map Filename</source>
        <translation>Kartendatei</translation>
    </message>
    <message>
        <source>Warcraft III Maps (*.w3m; *.w3x)|*.w3m;*.w3x</source>
        <translation>Warcraft-III-Karten (*.w3m; *.w3x)|*.w3m;*.w3x</translation>
    </message>
    <message>
        <source>Output Filename</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x</source>
        <translation>Warcraft-III-Karten (*.w3m; *.w3x)|*.w3m; *.w3x</translation>
    </message>
    <message>
        <source>The recovery copy could not be written.</source>
        <translation>Die Wiederherstellungskopie konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The project could not be saved.</source>
        <translation>Das Projekt konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The project could not be created.</source>
        <translation>Das Projekt konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Unsaved work on this project was kept in a recovery copy from %1, newer than the project file.
Restore it?</source>
        <translation>Ungespeicherte Arbeit an diesem Projekt wurde in einer Wiederherstellungskopie vom %1 aufbewahrt, die neuer ist als die Projektdatei.
Wiederherstellen?</translation>
    </message>
    <message>
        <source>The recovery copy could not be read; the project file is opened.</source>
        <translation>Die Wiederherstellungskopie konnte nicht gelesen werden; die Projektdatei wird geöffnet.</translation>
    </message>
    <message>
        <source>Failed to open project. The map might have been removed or changed!</source>
        <translation>Das Projekt konnte nicht geöffnet werden. Die Karte wurde möglicherweise entfernt oder geändert!</translation>
    </message>
    <message>
        <source>The translated map could not be written.</source>
        <translation>Die übersetzte Karte konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Translation &amp; Protection completed!</source>
        <translation>Übersetzung und Schutz abgeschlossen!</translation>
    </message>
    <message>
        <source>Translation completed!</source>
        <translation>Übersetzung abgeschlossen!</translation>
    </message>
    <message>
        <source>

Translated map: %1</source>
        <translation>

Übersetzte Karte: %1</translation>
    </message>
    <message>
        <source>%1

But 1 translation was left out of the map; its original text stays:
%2</source>
        <translation>%1

Aber 1 Übersetzung wurde in der Karte ausgelassen; dort bleibt der Originaltext:
%2</translation>
    </message>
    <message numerus="yes">
        <source>%1

But %n translations were left out of the map; their original text stays:
%2</source>
        <translation>
            <numerusform>%1

Aber %n Übersetzung wurde in der Karte ausgelassen; dort bleibt der Originaltext:
%2</numerusform>
            <numerusform>%1

Aber %n Übersetzungen wurden in der Karte ausgelassen; dort bleibt der Originaltext:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The translations could not be exported.
%1</source>
        <translation>Die Übersetzungen konnten nicht exportiert werden.
%1</translation>
    </message>
    <message>
        <source>Choose a file of type .xlf, .xliff, .po or .csv.</source>
        <translation>Wählen Sie eine Datei vom Typ .xlf, .xliff, .po oder .csv.</translation>
    </message>
    <message>
        <source>The translations could not be imported.
%1</source>
        <translation>Die Übersetzungen konnten nicht importiert werden.
%1</translation>
    </message>
    <message>
        <source>Bring the project&apos;s translations over to the map as it is now?</source>
        <translation>Die Übersetzungen des Projekts auf den jetzigen Stand der Karte übertragen?</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Trigger-Strings</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Jass-Strings</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was opened or saved, perhaps by another program or window. Saving replaces those changes with this window&apos;s project.</source>
        <translation>„%1“ wurde seit dem Öffnen oder Speichern auf dem Datenträger geändert, vielleicht von einem anderen Programm oder Fenster. Speichern ersetzt diese Änderungen durch das Projekt dieses Fensters.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>1 entry has errors; the map will keep its original text.</source>
        <translation>1 Eintrag hat Fehler; die Karte behält dort den Originaltext.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have errors; the map will keep their original text.</source>
        <translation>
            <numerusform>%n Eintrag hat Fehler; die Karte behält dort den Originaltext.</numerusform>
            <numerusform>%n Einträge haben Fehler; die Karte behält dort den Originaltext.</numerusform>
        </translation>
    </message>
    <message>
        <source>Build Anyway</source>
        <translation>Trotzdem erstellen</translation>
    </message>
    <message>
        <source>Don&apos;t Build</source>
        <translation>Nicht erstellen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name of a translation file; end it with .xlf, .xliff, .po, .csv or .tmx.</source>
        <translation>„%1“ ist kein Name einer Übersetzungsdatei; er muss auf .xlf, .xliff, .po, .csv oder .tmx enden.</translation>
    </message>
    <message>
        <source>The translation&apos;s language, as a code such as de, pt-BR or zh-Hans:</source>
        <translation>Die Sprache der Übersetzung, als Code wie de, pt-BR oder zh-Hans:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no language code. Give one such as de, pt-BR or zh-Hans:</source>
        <translation>„%1“ ist kein Sprachcode. Geben Sie einen wie de, pt-BR oder zh-Hans an:</translation>
    </message>
    <message>
        <source>Exported %1 to %2 (%3).</source>
        <translation>%1 nach %2 exportiert (%3).</translation>
    </message>
    <message>
        <source>
%1 left out: they hold control characters XML cannot carry; PO and CSV carry them.</source>
        <translation>
%1 ausgelassen: Sie enthalten Steuerzeichen, die XML nicht aufnehmen kann; PO und CSV nehmen sie auf.</translation>
    </message>
    <message>
        <source>%1 of the file cannot be applied:

</source>
        <translation>Aus der Datei nicht anwendbar: %1

</translation>
    </message>
    <message>
        <source>
Apply the other %1?</source>
        <translation>
Die übrigen übernehmen (%1)?</translation>
    </message>
    <message>
        <source>Apply %1</source>
        <translation>%1 übernehmen</translation>
    </message>
    <message>
        <source>Import Nothing</source>
        <translation>Nichts importieren</translation>
    </message>
    <message>
        <source>Imported %1, %2 changed.</source>
        <translation>%1 importiert, %2 geändert.</translation>
    </message>
    <message>
        <source>Project File for the New Map Version</source>
        <translation>Projektdatei für die neue Kartenversion</translation>
    </message>
    <message>
        <source>The new version needs a project file of its own; &quot;%1&quot; stays as it is. Choose another name.</source>
        <translation>Die neue Version braucht eine eigene Projektdatei; „%1“ bleibt, wie sie ist. Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>The project &quot;%4&quot; now belongs to &quot;%1&quot;.

%2
%3

Moved and similar entries carry their old translation unmarked, for review. The new project is not saved yet; the old one stays as it was.</source>
        <translation>Das Projekt „%4“ gehört jetzt zu „%1“.

%2
%3

Verschobene und ähnliche Einträge tragen ihre alte Übersetzung unmarkiert, zur Prüfung. Das neue Projekt ist noch nicht gespeichert; das alte bleibt, wie es war.</translation>
    </message>
    <message>
        <source>Verdanis Projects (*.ktr; *.ktc)|*.ktr;*.ktc</source>
        <translation>Verdanis-Projekte (*.ktr; *.ktc)|*.ktr;*.ktc</translation>
    </message>
    <message>
        <source>war3campaign.w3f names it, but the campaign does not hold it</source>
        <translation>war3campaign.w3f nennt sie, aber die Kampagne enthält sie nicht</translation>
    </message>
    <message>
        <source>it cannot be read whole out of the campaign</source>
        <translation>sie lässt sich nicht vollständig aus der Kampagne lesen</translation>
    </message>
    <message>
        <source>it is not a map that can be read</source>
        <translation>sie ist keine lesbare Karte</translation>
    </message>
    <message>
        <source>it is a campaign itself; a campaign inside a campaign is not opened</source>
        <translation>sie ist selbst eine Kampagne; eine Kampagne in einer Kampagne wird nicht geöffnet</translation>
    </message>
    <message>
        <source>another member has the same name</source>
        <translation>ein anderes Mitglied hat denselben Namen</translation>
    </message>
    <message>
        <source>Warcraft III Maps and Campaigns (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n</source>
        <translation>Warcraft-III-Karten und -Kampagnen (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n</translation>
    </message>
    <message>
        <source>Verdanis Campaign Projects (*.ktc)|*.ktc</source>
        <translation>Verdanis-Kampagnenprojekte (*.ktc)|*.ktc</translation>
    </message>
    <message>
        <source>These maps of the campaign could not be read and were left out; the other members are in the project:</source>
        <translation>Diese Karten der Kampagne konnten nicht gelesen werden und wurden ausgelassen; die übrigen Mitglieder sind im Projekt:</translation>
    </message>
    <message>
        <source>Warcraft III Campaigns (*.w3n)|*.w3n</source>
        <translation>Warcraft-III-Kampagnen (*.w3n)|*.w3n</translation>
    </message>
    <message>
        <source>1 entry has errors; the campaign will keep its original text.</source>
        <translation>1 Eintrag hat Fehler; die Kampagne behält dort den Originaltext.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have errors; the campaign will keep their original text.</source>
        <translation>
            <numerusform>%n Eintrag hat Fehler; die Kampagne behält dort den Originaltext.</numerusform>
            <numerusform>%n Einträge haben Fehler; die Kampagne behält dort den Originaltext.</numerusform>
        </translation>
    </message>
    <message>
        <source>The translated campaign could not be written.</source>
        <translation>Die übersetzte Kampagne konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>

Translated campaign: %1</source>
        <translation>

Übersetzte Kampagne: %1</translation>
    </message>
    <message>
        <source>%1: 1 translation was left out; its original text stays:
%2</source>
        <translation>%1: 1 Übersetzung wurde ausgelassen; dort bleibt der Originaltext:
%2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n translations were left out; their original text stays:
%2</source>
        <translation>
            <numerusform>%1: %n Übersetzung wurde ausgelassen; dort bleibt der Originaltext:
%2</numerusform>
            <numerusform>%1: %n Übersetzungen wurden ausgelassen; dort bleibt der Originaltext:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose at least one other project to build the map with.</source>
        <translation>Wählen Sie mindestens ein weiteres Projekt, mit dem die Karte erstellt werden soll.</translation>
    </message>
    <message>
        <source>The project for %1 could not be opened; nothing was written.</source>
        <translation>Das Projekt für %1 konnte nicht geöffnet werden; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>

More languages in the map: %1</source>
        <translation>

Weitere Sprachen in der Karte: %1</translation>
    </message>
    <message>
        <source>

%1: 1 translation was left out; the map&apos;s own text stays for it:
%2</source>
        <translation>

%1: 1 Übersetzung wurde ausgelassen; dort bleibt der Text der Karte:
%2</translation>
    </message>
    <message numerus="yes">
        <source>

%1: %n translations were left out; the map&apos;s own text stays for them:
%2</source>
        <translation>
            <numerusform>

%1: %n Übersetzung wurde ausgelassen; dort bleibt der Text der Karte:
%2</numerusform>
            <numerusform>

%1: %n Übersetzungen wurden ausgelassen; dort bleibt der Text der Karte:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The game has no language &quot;%1&quot;; nothing was written.</source>
        <translation>Das Spiel hat keine Sprache „%1“; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1 is chosen for more than one project; each language can have one project only. Nothing was written.</source>
        <translation>%1 ist für mehr als ein Projekt gewählt; jede Sprache kann nur ein Projekt haben. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, chosen for %2, is not a project of this map: its trigger strings are not the map&apos;s. Nothing was written.</source>
        <translation>„%1“, gewählt für %2, ist kein Projekt dieser Karte: Seine Trigger-Strings sind nicht die der Karte. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The map holds no trigger strings for %1.</source>
        <translation>Die Karte enthält keine Trigger-Strings für %1.</translation>
    </message>
    <message>
        <source>Import Translation Memory</source>
        <translation>Übersetzungsspeicher importieren</translation>
    </message>
    <message>
        <source>Translation memory, TMX (*.tmx)|*.tmx</source>
        <translation>Übersetzungsspeicher, TMX (*.tmx)|*.tmx</translation>
    </message>
    <message>
        <source>Which language is this project translated into?
The translation memory offers earlier translations in it and keeps this project&apos;s.
A code such as de, pt-BR or zh-Hans:</source>
        <translation>In welche Sprache wird dieses Projekt übersetzt?
Der Übersetzungsspeicher bietet frühere Übersetzungen in ihr an und bewahrt die dieses Projekts auf.
Ein Code wie de, pt-BR oder zh-Hans:</translation>
    </message>
    <message>
        <source>No translation memory is in use.</source>
        <translation>Es wird kein Übersetzungsspeicher verwendet.</translation>
    </message>
    <message>
        <source>The entries could not be filled from the translation memory.
%1</source>
        <translation>Die Einträge konnten nicht aus dem Übersetzungsspeicher gefüllt werden.
%1</translation>
    </message>
    <message>
        <source>Filled 1 entry from the translation memory (%1).</source>
        <translation>1 Eintrag aus dem Übersetzungsspeicher gefüllt (%1).</translation>
    </message>
    <message numerus="yes">
        <source>Filled %n entries from the translation memory (%1).</source>
        <translation>
            <numerusform>%n Eintrag aus dem Übersetzungsspeicher gefüllt (%1).</numerusform>
            <numerusform>%n Einträge aus dem Übersetzungsspeicher gefüllt (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>Exact: %1 (marked), adapted: %2, similar: %3.</source>
        <translation>Exakt: %1 (markiert), angepasst: %2, ähnlich: %3.</translation>
    </message>
    <message>
        <source>Exact: %1, adapted: %2, similar: %3.</source>
        <translation>Exakt: %1, angepasst: %2, ähnlich: %3.</translation>
    </message>
    <message>
        <source>The unmarked ones wait for your review.</source>
        <translation>Die nicht markierten warten auf Ihre Prüfung.</translation>
    </message>
    <message>
        <source>The translation memory %1 could not be imported.
%2</source>
        <translation>Der Übersetzungsspeicher %1 konnte nicht importiert werden.
%2</translation>
    </message>
    <message>
        <source>Added before the failure: %1.</source>
        <translation>Vor dem Fehler hinzugefügt: %1.</translation>
    </message>
    <message>
        <source>Imported %1 into the translation memory.
Units read: %2, translations: %3, new: %4.</source>
        <translation>%1 in den Übersetzungsspeicher importiert.
Gelesene Einheiten: %2, Übersetzungen: %3, neu: %4.</translation>
    </message>
    <message>
        <source>Units left out, without a translation: %1.</source>
        <translation>Ausgelassene Einheiten ohne Übersetzung: %1.</translation>
    </message>
    <message>
        <source>
The file is %1 bytes, more than the %2 MiB an import reads: it cannot be imported back whole.</source>
        <translation>
Die Datei ist %1 Bytes groß, mehr als die %2 MiB, die ein Import liest: Sie kann nicht vollständig zurück importiert werden.</translation>
    </message>
</context>
<context>
    <name>verdanis::TQtUserInteraction</name>
    <message>
        <source>Fill from Memory</source>
        <translation>Aus Übersetzungsspeicher füllen</translation>
    </message>
    <message>
        <source>Fills each untranslated entry with the best match of the translation memory. Adapted and similar matches stay unmarked, for review.</source>
        <translation>Füllt jeden unübersetzten Eintrag mit dem besten Treffer des Übersetzungsspeichers. Angepasste und ähnliche Treffer bleiben zur Prüfung unmarkiert.</translation>
    </message>
    <message>
        <source>&amp;Mark exact matches as translated</source>
        <translation>Exakte Treffer als übersetzt &amp;markieren</translation>
    </message>
    <message>
        <source>Least &amp;score of a similar match:</source>
        <translation>Mindest&amp;punktzahl eines ähnlichen Treffers:</translation>
    </message>
</context>
<context>
    <name>verdanis::TStringListModel</name>
    <message>
        <source>Original String</source>
        <translation>Originaltext</translation>
    </message>
    <message>
        <source>Translated String</source>
        <translation>Übersetzung</translation>
    </message>
</context>
</TS>
