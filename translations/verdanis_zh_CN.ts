<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ErrorText</name>
    <message>
        <source>The map &quot;%1&quot; does not exist or cannot be read.</source>
        <translation>地图“%1”不存在或无法读取。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Warcraft III map archive that can be read.</source>
        <translation>“%1”不是可读取的魔兽争霸 III 地图存档。</translation>
    </message>
    <message>
        <source>A file inside the map &quot;%1&quot; could not be read.</source>
        <translation>无法读取地图“%1”中的某个文件。</translation>
    </message>
    <message>
        <source>The map &quot;%1&quot; has been replaced or changed since the project was made.</source>
        <translation>自项目创建以来，地图“%1”已被替换或更改。</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be read.</source>
        <translation>无法读取项目文件“%1”。</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; is damaged.</source>
        <translation>项目文件“%1”已损坏。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written.</source>
        <translation>无法写入“%1”。</translation>
    </message>
    <message>
        <source>The disk is full: &quot;%1&quot; could not be written.</source>
        <translation>磁盘已满：无法写入“%1”。</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is the map being translated; choose another output file.</source>
        <translation>输出地图“%1”就是正在翻译的地图；请选择其他输出文件。</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is the project file; choose another output file.</source>
        <translation>输出地图“%1”就是项目文件；请选择其他输出文件。</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is not a regular file (a device or a pipe); choose another output file.</source>
        <translation>输出地图“%1”不是普通文件（而是设备或管道）；请选择其他输出文件。</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; cannot be created or replaced.</source>
        <translation>无法创建或替换输出地图“%1”。</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; could not be updated.</source>
        <translation>无法更新输出地图“%1”。</translation>
    </message>
    <message>
        <source>The texts of the map &quot;%1&quot; no longer match the project: the map has been replaced or edited, and nothing was written.
&quot;Update to New Map Version...&quot; in the Project menu brings the translations over to the map as it is now.</source>
        <translation>地图“%1”的文本与项目不再一致：地图已被替换或编辑，未写入任何内容。
“项目”菜单中的“更新到新版本地图...”可将翻译迁移到地图的当前版本。</translation>
    </message>
    <message>
        <source>Unknown error with &quot;%1&quot;.</source>
        <translation>“%1”出现未知错误。</translation>
    </message>
    <message>
        <source>the map&apos;s script no longer holds this text there</source>
        <translation>地图脚本中该位置已不是这段文本</translation>
    </message>
    <message>
        <source>the map&apos;s script no longer has this string</source>
        <translation>地图脚本中已没有这个字符串</translation>
    </message>
    <message>
        <source>the translation has an unescaped &quot; or ends in a single \</source>
        <translation>译文含有未转义的 &quot; 或以单独的 \ 结尾</translation>
    </message>
    <message>
        <source>a line of the translation starts with }</source>
        <translation>译文中有一行以 } 开头</translation>
    </message>
    <message>
        <source>the translation would end its Lua string early or is no valid Lua string</source>
        <translation>译文会提前结束其 Lua 字符串，或不是有效的 Lua 字符串</translation>
    </message>
    <message>
        <source>the translation has a \ before a character other than \ &quot; n r t b f</source>
        <translation>译文中的 \ 后面跟着 \ &quot; n r t b f 以外的字符</translation>
    </message>
    <message>
        <source>the translation is longer than 4,095 bytes</source>
        <translation>译文超过 4,095 字节</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>……还有 %1 个
</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>触发器字符串</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Jass 字符串</translation>
    </message>
    <message>
        <source>%1 row %2 (%3) &quot;%4&quot;: %5</source>
        <extracomment>A list, a row of it, the entry&apos;s identity, the start of its original text and the reason.</extracomment>
        <translation>%1 第 %2 行（%3）“%4”：%5</translation>
    </message>
</context>
<context>
    <name>FindingText</name>
    <message>
        <source>A line break ends a Lua string; write \n.</source>
        <translation>换行会结束 Lua 字符串；请写作 \n。</translation>
    </message>
    <message>
        <source>A single \ at the end would take the closing quote; write \\.</source>
        <translation>末尾单独的 \ 会吞掉结束引号；请写作 \\。</translation>
    </message>
    <message>
        <source>An unescaped %1 ends this Lua string early; write \%1.</source>
        <translation>未转义的 %1 会提前结束这个 Lua 字符串；请写作 \%1。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would close this Lua long string early.</source>
        <translation>“%1”会提前结束这个 Lua 长字符串。</translation>
    </message>
    <message>
        <source>An unescaped &quot; or a single \ at the end breaks the script; write \&quot; or \\.</source>
        <translation>未转义的 &quot; 或末尾单独的 \ 会破坏脚本；请写作 \&quot; 或 \\。</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a \ may only stand before \ &quot; n r t b f.</source>
        <translation>“%1”：\ 只能出现在 \ &quot; n r t b f 之前。</translation>
    </message>
    <message>
        <source>%1 bytes: a script string may hold at most 4,095.</source>
        <translation>%1 字节：脚本字符串最多只能有 4,095 字节。</translation>
    </message>
    <message>
        <source>A line starting with } would end the string early.</source>
        <translation>以 } 开头的行会提前结束该字符串。</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: Lua knows no such escape; write \\ for a backslash.</source>
        <translation>“%1”：Lua 没有这种转义；反斜杠请写作 \\。</translation>
    </message>
    <message>
        <source>The colour codes differ from the original&apos;s (original %1, translation %2).</source>
        <translation>颜色代码与原文不同（原文 %1 个，译文 %2 个）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no colour code: |c takes 8 hex digits.</source>
        <translation>“%1”不是颜色代码：|c 后需要 8 位十六进制数字。</translation>
    </message>
    <message>
        <source>The number of |r differs (original %1, translation %2).</source>
        <translation>|r 的数量不同（原文 %1 个，译文 %2 个）。</translation>
    </message>
    <message>
        <source>The number of |n differs (original %1, translation %2).</source>
        <translation>|n 的数量不同（原文 %1 个，译文 %2 个）。</translation>
    </message>
    <message>
        <source>The number of line breaks differs (original %1, translation %2).</source>
        <translation>换行的数量不同（原文 %1 个，译文 %2 个）。</translation>
    </message>
    <message>
        <source>The data references differ: %1.</source>
        <translation>数据引用不一致：%1。</translation>
    </message>
    <message>
        <source>Leading spaces differ (original %1, translation %2).</source>
        <translation>开头的空格不同（原文 %1 个，译文 %2 个）。</translation>
    </message>
    <message>
        <source>Trailing spaces differ (original %1, translation %2).</source>
        <translation>结尾的空格不同（原文 %1 个，译文 %2 个）。</translation>
    </message>
    <message>
        <source>Marked as translated, but the translation is empty.</source>
        <translation>已标记为已翻译，但译文为空。</translation>
    </message>
    <message>
        <source>The original looks like code (a path, key or order); translating it may break the map.</source>
        <translation>原文看起来像代码（路径、键或命令）；翻译它可能会破坏地图。</translation>
    </message>
    <message>
        <source>The translation is a TRIGSTR_ reference.</source>
        <translation>译文是一个 TRIGSTR_ 引用。</translation>
    </message>
    <message>
        <source>The original is one character (a hotkey?); the translation has %1.</source>
        <translation>原文只有一个字符（快捷键？）；译文有 %1 个。</translation>
    </message>
    <message>
        <source>%1 bytes: script strings over 1,023 bytes may break the script or saved games.</source>
        <translation>%1 字节：超过 1,023 字节的脚本字符串可能会破坏脚本或存档。</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>错误：%1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>警告：%1</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>line %1, literal %2</source>
        <translation>第 %1 行，第 %2 个字面量</translation>
    </message>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 字节</translation>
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
        <translation>%1：已翻译 %2 / %3；待审阅 %4（有译文但未标记），未处理 %5</translation>
    </message>
    <message>
        <source>%1 of %2 strings, %3 of %4 %5</source>
        <translation>字符串 %1 / %2，%5 %3 / %4</translation>
    </message>
    <message>
        <source>Trigger strings</source>
        <translation>触发器字符串</translation>
    </message>
    <message>
        <source>%1 literals</source>
        <translation>%1 字面量</translation>
    </message>
</context>
<context>
    <name>TProjectDocument</name>
    <message>
        <source>Export Translations</source>
        <translation>导出翻译</translation>
    </message>
    <message>
        <source>Import Translations</source>
        <translation>导入翻译</translation>
    </message>
    <message>
        <source>Translations (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv</source>
        <translation>翻译文件 (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv</translation>
    </message>
    <message>
        <source>the entry has no id</source>
        <translation>该条目没有 ID</translation>
    </message>
    <message>
        <source>no entry of the project has this id</source>
        <translation>项目中没有具有此 ID 的条目</translation>
    </message>
    <message>
        <source>the source text differs from the project&apos;s</source>
        <translation>原文与项目中的不同</translation>
    </message>
    <message>
        <source>the file holds this id more than once</source>
        <translation>文件中此 ID 出现了不止一次</translation>
    </message>
    <message>
        <source>the project holds more than one entry with this id</source>
        <translation>项目中有不止一个条目具有此 ID</translation>
    </message>
    <message>
        <source>not applied</source>
        <translation>未应用</translation>
    </message>
    <message>
        <source>The file is a folder, pipe or device, not a file.</source>
        <translation>这是文件夹、管道或设备，而不是文件。</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>无法读取文件：%1</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB.</source>
        <translation>文件大于 %1 MiB。</translation>
    </message>
    <message>
        <source>Line %1 holds a NUL byte; a translation file is UTF-8 text.</source>
        <translation>第 %1 行含有 NUL 字节；翻译文件应为 UTF-8 文本。</translation>
    </message>
    <message>
        <source>The file holds no entries.</source>
        <translation>文件中没有条目。</translation>
    </message>
    <message>
        <source>This type of file is written for other tools, not read back.</source>
        <translation>此类文件是为其他工具写出的，不会读回。</translation>
    </message>
    <message>
        <source>This type of file needs the translation&apos;s language.</source>
        <translation>此类文件需要指定译文的语言。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no language code; give one such as de, pt-BR or zh-Hans.</source>
        <translation>“%1”不是语言代码；请输入诸如 de、pt-BR 或 zh-Hans 的代码。</translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>无法写入文件：%1</translation>
    </message>
    <message>
        <source>(no id)</source>
        <translation>（无 ID）</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>……还有 %1 个
</translation>
    </message>
    <message>
        <source>The project could not be updated to the new map version.</source>
        <translation>无法将项目更新到新版本的地图。</translation>
    </message>
    <message>
        <source>%1: %2 kept, %3 moved, %4 similar, %5 new, %6 gone</source>
        <translation>%1：保留 %2，移动 %3，相似 %4，新增 %5，消失 %6</translation>
    </message>
    <message>
        <source>XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff
Gettext PO (*.po)|*.po
CSV (*.csv)|*.csv
Translation memory, TMX (*.tmx)|*.tmx</source>
        <translation>XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff
Gettext PO (*.po)|*.po
CSV (*.csv)|*.csv
翻译记忆库, TMX (*.tmx)|*.tmx</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 个条目</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n 个条目</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>verdanis::TCodeLikeFilter</name>
    <message>
        <source>Hide code-like literals</source>
        <translation>隐藏类似代码的字面量</translation>
    </message>
</context>
<context>
    <name>verdanis::TEditingPanel</name>
    <message>
        <source>Original String:</source>
        <translation>原文：</translation>
    </message>
    <message>
        <source>Translated String:</source>
        <translation>译文：</translation>
    </message>
    <message>
        <source>1 repeat of this text was filled in.</source>
        <translation>已填入此文本的 1 处重复。</translation>
    </message>
    <message numerus="yes">
        <source>%n repeats of this text were filled in.</source>
        <translation>
            <numerusform>已填入此文本的 %n 处重复。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>verdanis::TFilterBar</name>
    <message>
        <source>Filter (Ctrl+F)</source>
        <translation>筛选 (Ctrl+F)</translation>
    </message>
    <message>
        <source>All</source>
        <comment>filter: every entry</comment>
        <translation>全部</translation>
    </message>
    <message>
        <source>Untranslated</source>
        <comment>filter: entries not marked translated</comment>
        <translation>未翻译</translation>
    </message>
    <message>
        <source>Needs review</source>
        <comment>filter: entries with a translation not yet marked</comment>
        <translation>待审阅</translation>
    </message>
    <message>
        <source>Translated</source>
        <comment>filter: entries marked translated</comment>
        <translation>已翻译</translation>
    </message>
    <message>
        <source>With problems</source>
        <comment>filter: entries the checks find fault with</comment>
        <translation>有问题</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>How many rows the filter shows of how many the list has: &quot;12 of 340&quot;.</extracomment>
        <translation>%1 / %2</translation>
    </message>
</context>
<context>
    <name>verdanis::TFindingsPanel</name>
    <message>
        <source>&quot;%1&quot; cannot be stored in the project&apos;s code page; it would become &quot;?&quot;.</source>
        <translation>“%1”无法用项目的代码页保存，会变成“?”。</translation>
    </message>
</context>
<context>
    <name>verdanis::TInformationPanel</name>
    <message>
        <source>Map Filename:</source>
        <translation>地图文件名：</translation>
    </message>
    <message>
        <source>Map File Size:</source>
        <translation>地图文件大小：</translation>
    </message>
    <message>
        <source>Output Filename:</source>
        <translation>输出文件名：</translation>
    </message>
    <message>
        <source>Localize Builds:</source>
        <translation>本地化构建次数：</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>触发器字符串</translation>
    </message>
    <message>
        <source>Lua Strings</source>
        <translation>Lua 字符串</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Jass 字符串</translation>
    </message>
    <message>
        <source>&amp;Next Untranslated</source>
        <translation>下一条未翻译(&amp;N)</translation>
    </message>
    <message>
        <source>Translated:</source>
        <translation>已翻译：</translation>
    </message>
    <message>
        <source>Map Languages:</source>
        <extracomment>Beside the languages whose texts the map holds besides its own, as codes of the game (&quot;deDE, ruRU&quot;).</extracomment>
        <translation>地图语言：</translation>
    </message>
</context>
<context>
    <name>verdanis::TLanguageSwitch</name>
    <message>
        <source>System</source>
        <comment>the language choice that follows the system&apos;s language</comment>
        <translation>跟随系统</translation>
    </message>
</context>
<context>
    <name>verdanis::TMainForm</name>
    <message>
        <source>&amp;Project</source>
        <translation>项目(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>创建(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Update to New Map Version...</source>
        <translation>更新到新版本地图(&amp;U)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Export Translations...</source>
        <translation>导出翻译(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Import Translations...</source>
        <translation>导入翻译(&amp;I)...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Wrap Long Lines</source>
        <translation>长行自动换行(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>操作(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Start Translate</source>
        <translation>开始翻译(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Translate &amp;&amp; Protect</source>
        <translation>翻译并保护(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Mark and Next Untranslated</source>
        <translation>标记并转到下一条未翻译(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Previous Entry</source>
        <translation>上一条(&amp;P)</translation>
    </message>
    <message>
        <source>Ne&amp;xt Entry</source>
        <translation>下一条(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Copy Source to Translation</source>
        <translation>将原文复制到译文(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>查找(&amp;F)</translation>
    </message>
    <message>
        <source>Fill &amp;Repeats</source>
        <translation>填充重复项(&amp;R)</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>关于...</translation>
    </message>
    <message>
        <source>Verdanis %1

Translates Warcraft III maps; written with Qt 6 and StormLib.</source>
        <translation>Verdanis %1

翻译魔兽争霸 III 地图；基于 Qt 6 和 StormLib 编写。</translation>
    </message>
    <message>
        <source>No untranslated entry is left among the shown rows.</source>
        <translation>显示的行中已没有未翻译的条目。</translation>
    </message>
    <message>
        <source>No untranslated entry is left in this list.</source>
        <translation>此列表中已没有未翻译的条目。</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; no longer exists; it was removed from the recent projects.</source>
        <translation>项目“%1”已不存在，已从最近的项目中移除。</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>关闭(&amp;L)</translation>
    </message>
    <message>
        <source>Member:</source>
        <translation>成员：</translation>
    </message>
    <message>
        <source>The campaign&apos;s own strings and each map inside it, with its translated entries of those its lists show: trigger strings, then script literals.</source>
        <translation>战役自身的字符串及其中的每张地图，附其列表所显示条目中已翻译的数量：先是触发器字符串，然后是脚本字面量。</translation>
    </message>
    <message>
        <source>The whole campaign: translated trigger strings, then script literals.</source>
        <translation>整个战役：已翻译的触发器字符串，然后是脚本字面量。</translation>
    </message>
    <message>
        <source>All: %1</source>
        <translation>合计：%1</translation>
    </message>
    <message>
        <source>No untranslated entry is left in this list of any member.</source>
        <translation>所有成员的此列表中都已没有未翻译的条目。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a project (.ktr, .ktc) nor a map or campaign (.w3m, .w3x, .w3n).</source>
        <translation>“%1”既不是项目（.ktr、.ktc），也不是地图或战役（.w3m、.w3x、.w3n）。</translation>
    </message>
    <message>
        <source>Translate &amp;with More Languages...</source>
        <translation>使用更多语言翻译(&amp;W)...</translation>
    </message>
    <message>
        <source>&amp;Fill from Memory...</source>
        <translation>从翻译记忆库填充(&amp;F)...</translation>
    </message>
    <message>
        <source>Import Translation &amp;Memory...</source>
        <translation>导入翻译记忆库(&amp;M)...</translation>
    </message>
    <message>
        <source>&amp;Target Language...</source>
        <translation>目标语言(&amp;T)...</translation>
    </message>
    <message>
        <source>Use Match &amp;%1</source>
        <translation>使用匹配 %1(&amp;%1)</translation>
    </message>
    <message>
        <source>Memory: off</source>
        <translation>记忆库：关闭</translation>
    </message>
    <message>
        <source>Memory: cannot be used</source>
        <translation>记忆库：无法使用</translation>
    </message>
    <message>
        <source>Memory: language not set</source>
        <translation>记忆库：未设置语言</translation>
    </message>
    <message>
        <source>Memory: %1</source>
        <translation>记忆库：%1</translation>
    </message>
    <message>
        <source>Memory: %1 → %2</source>
        <translation>记忆库：%1 → %2</translation>
    </message>
</context>
<context>
    <name>verdanis::TMemoryAccess</name>
    <message>
        <source>The translation memory %1 cannot be opened: %2</source>
        <translation>无法打开翻译记忆库 %1：%2</translation>
    </message>
    <message>
        <source>The translation memory %1 is damaged or is no translation memory (%2).</source>
        <translation>翻译记忆库 %1 已损坏或不是翻译记忆库（%2）。</translation>
    </message>
    <message>
        <source>The translation memory %1 was written by a newer version of Verdanis; it was left unchanged.</source>
        <translation>翻译记忆库 %1 由更新版本的 Verdanis 写入；未作任何更改。</translation>
    </message>
    <message>
        <source>The translation memory %1 cannot be written: it or its folder is read-only.</source>
        <translation>无法写入翻译记忆库 %1：它或其文件夹是只读的。</translation>
    </message>
    <message>
        <source>The translation memory %1 is locked by another program.</source>
        <translation>翻译记忆库 %1 被另一个程序锁定。</translation>
    </message>
    <message>
        <source>The translation memory %1 cannot be written: the disk is full.</source>
        <translation>无法写入翻译记忆库 %1：磁盘已满。</translation>
    </message>
    <message>
        <source>The translation memory %1 failed: %2</source>
        <translation>翻译记忆库 %1 出错：%2</translation>
    </message>
    <message>
        <source>The project is not affected: it opens, saves and builds as before.</source>
        <translation>项目不受影响：仍可照常打开、保存和生成。</translation>
    </message>
</context>
<context>
    <name>verdanis::TMemoryPanel</name>
    <message>
        <source>Translation Memory:</source>
        <translation>翻译记忆库：</translation>
    </message>
    <message>
        <source>No translation memory is in use.</source>
        <translation>未使用翻译记忆库。</translation>
    </message>
    <message>
        <source>The translation memory cannot be used.</source>
        <translation>无法使用翻译记忆库。</translation>
    </message>
    <message>
        <source>The memory offers matches once the project&apos;s language is known: Project → Target Language...</source>
        <translation>知道项目的语言后，记忆库才会提供匹配：项目 → 目标语言...</translation>
    </message>
    <message>
        <source>No matches.</source>
        <translation>没有匹配。</translation>
    </message>
    <message>
        <source>adapted</source>
        <translation>已调整</translation>
    </message>
</context>
<context>
    <name>verdanis::TMoreLanguagesDialog</name>
    <message>
        <source>Translate with More Languages</source>
        <translation>使用更多语言翻译</translation>
    </message>
    <message>
        <source>The map is built from the open project as by &quot;Start Translate&quot;, and holds the trigger strings of each project below for players of its language. Each must be a project of the same map.</source>
        <translation>地图按“开始翻译”的方式由当前项目构建，并为各语言的玩家写入下方每个项目的触发器字符串。每个项目都必须来自同一张地图。</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>&amp;Add Project...</source>
        <translation>添加项目(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>移除(&amp;R)</translation>
    </message>
    <message>
        <source>Also as &amp;classic locale copies (game versions up to 1.31)</source>
        <translation>同时写入经典区域副本（游戏版本 1.31 及更早）(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Protect the map, as &quot;Translate &amp;&amp; Protect&quot; does</source>
        <translation>保护地图，与“翻译并保护”相同(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Build</source>
        <translation>构建(&amp;B)</translation>
    </message>
    <message>
        <source>Each language can have one project only.</source>
        <translation>每种语言只能对应一个项目。</translation>
    </message>
</context>
<context>
    <name>verdanis::TProjectDocument</name>
    <message>
        <source>Save current project?</source>
        <translation>保存当前项目？</translation>
    </message>
    <message>
        <source>Project Filename</source>
        <translation>项目文件名</translation>
    </message>
    <message>
        <source>Verdanis Projects (*.ktr)|*.ktr</source>
        <translation>Verdanis 项目 (*.ktr)|*.ktr</translation>
    </message>
    <message>
        <source>Map Filename</source>
        <translation>地图文件名</translation>
    </message>
    <message>
        <source>Warcraft III Maps (*.w3m; *.w3x)|*.w3m;*.w3x</source>
        <translation>魔兽争霸 III 地图 (*.w3m; *.w3x)|*.w3m;*.w3x</translation>
    </message>
    <message>
        <source>Output Filename</source>
        <translation>输出文件名</translation>
    </message>
    <message>
        <source>Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x</source>
        <translation>魔兽争霸 III 地图 (*.w3m; *.w3x)|*.w3m; *.w3x</translation>
    </message>
    <message>
        <source>The recovery copy could not be written.</source>
        <translation>无法写入恢复副本。</translation>
    </message>
    <message>
        <source>The project could not be saved.</source>
        <translation>无法保存项目。</translation>
    </message>
    <message>
        <source>The project could not be created.</source>
        <translation>无法创建项目。</translation>
    </message>
    <message>
        <source>Unsaved work on this project was kept in a recovery copy from %1, newer than the project file.
Restore it?</source>
        <translation>此项目未保存的工作保存在 %1 的恢复副本中，该副本比项目文件新。
要恢复吗？</translation>
    </message>
    <message>
        <source>The recovery copy could not be read; the project file is opened.</source>
        <translation>无法读取恢复副本；已打开项目文件。</translation>
    </message>
    <message>
        <source>Failed to open project. The map might have been removed or changed!</source>
        <translation>打开项目失败。地图可能已被移除或更改！</translation>
    </message>
    <message>
        <source>The translated map could not be written.</source>
        <translation>无法写入翻译后的地图。</translation>
    </message>
    <message>
        <source>Translation &amp; Protection completed!</source>
        <translation>翻译和保护已完成！</translation>
    </message>
    <message>
        <source>Translation completed!</source>
        <translation>翻译已完成！</translation>
    </message>
    <message>
        <source>

Translated map: %1</source>
        <translation>

翻译后的地图：%1</translation>
    </message>
    <message>
        <source>%1

But 1 translation was left out of the map; its original text stays:
%2</source>
        <translation>%1

但有 1 条翻译未写入地图；那里保留原文：
%2</translation>
    </message>
    <message numerus="yes">
        <source>%1

But %n translations were left out of the map; their original text stays:
%2</source>
        <translation>
            <numerusform>%1

但有 %n 条翻译未写入地图；那里保留原文：
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The translations could not be exported.
%1</source>
        <translation>无法导出翻译。
%1</translation>
    </message>
    <message>
        <source>Choose a file of type .xlf, .xliff, .po or .csv.</source>
        <translation>请选择 .xlf、.xliff、.po 或 .csv 类型的文件。</translation>
    </message>
    <message>
        <source>The translations could not be imported.
%1</source>
        <translation>无法导入翻译。
%1</translation>
    </message>
    <message>
        <source>Bring the project&apos;s translations over to the map as it is now?</source>
        <translation>要将项目的翻译迁移到地图的当前版本吗？</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>触发器字符串</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Jass 字符串</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was opened or saved, perhaps by another program or window. Saving replaces those changes with this window&apos;s project.</source>
        <translation>“%1”在打开或保存之后已在磁盘上被更改，可能是其他程序或窗口所为。保存将用此窗口中的项目替换这些更改。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>1 entry has errors; the map will keep its original text.</source>
        <translation>1 个条目有错误；地图将保留其原文。</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have errors; the map will keep their original text.</source>
        <translation>
            <numerusform>%n 个条目有错误；地图将保留其原文。</numerusform>
        </translation>
    </message>
    <message>
        <source>Build Anyway</source>
        <translation>仍然构建</translation>
    </message>
    <message>
        <source>Don&apos;t Build</source>
        <translation>不构建</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name of a translation file; end it with .xlf, .xliff, .po, .csv or .tmx.</source>
        <translation>“%1”不是翻译文件的名称；请以 .xlf、.xliff、.po、.csv 或 .tmx 结尾。</translation>
    </message>
    <message>
        <source>The translation&apos;s language, as a code such as de, pt-BR or zh-Hans:</source>
        <translation>译文的语言代码，例如 de、pt-BR 或 zh-Hans：</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no language code. Give one such as de, pt-BR or zh-Hans:</source>
        <translation>“%1”不是语言代码。请输入诸如 de、pt-BR 或 zh-Hans 的代码：</translation>
    </message>
    <message>
        <source>Exported %1 to %2 (%3).</source>
        <translation>已将 %1导出到 %2（%3）。</translation>
    </message>
    <message>
        <source>
%1 left out: they hold control characters XML cannot carry; PO and CSV carry them.</source>
        <translation>
略过 %1：其中含有 XML 无法容纳的控制字符；PO 和 CSV 可以容纳它们。</translation>
    </message>
    <message>
        <source>%1 of the file cannot be applied:

</source>
        <translation>文件中有 %1无法应用：

</translation>
    </message>
    <message>
        <source>
Apply the other %1?</source>
        <translation>
要应用其余的 %1吗？</translation>
    </message>
    <message>
        <source>Apply %1</source>
        <translation>应用 %1</translation>
    </message>
    <message>
        <source>Import Nothing</source>
        <translation>不导入</translation>
    </message>
    <message>
        <source>Imported %1, %2 changed.</source>
        <translation>已导入 %1，其中 %2 个有更改。</translation>
    </message>
    <message>
        <source>Project File for the New Map Version</source>
        <translation>新版本地图的项目文件</translation>
    </message>
    <message>
        <source>The new version needs a project file of its own; &quot;%1&quot; stays as it is. Choose another name.</source>
        <translation>新版本需要自己的项目文件；“%1”保持不变。请选择其他名称。</translation>
    </message>
    <message>
        <source>The project &quot;%4&quot; now belongs to &quot;%1&quot;.

%2
%3

Moved and similar entries carry their old translation unmarked, for review. The new project is not saved yet; the old one stays as it was.</source>
        <translation>项目“%4”现在属于“%1”。

%2
%3

移动的和相似的条目带着旧译文但未标记，以便审阅。新项目尚未保存；旧项目保持原样。</translation>
    </message>
    <message>
        <source>Verdanis Projects (*.ktr; *.ktc)|*.ktr;*.ktc</source>
        <translation>Verdanis 项目 (*.ktr; *.ktc)|*.ktr;*.ktc</translation>
    </message>
    <message>
        <source>war3campaign.w3f names it, but the campaign does not hold it</source>
        <translation>war3campaign.w3f 列出了它，但战役中没有该文件</translation>
    </message>
    <message>
        <source>it cannot be read whole out of the campaign</source>
        <translation>无法从战役中完整读取</translation>
    </message>
    <message>
        <source>it is not a map that can be read</source>
        <translation>它不是可读取的地图</translation>
    </message>
    <message>
        <source>it is a campaign itself; a campaign inside a campaign is not opened</source>
        <translation>它本身是一个战役；战役中的战役不会被打开</translation>
    </message>
    <message>
        <source>another member has the same name</source>
        <translation>另一个成员同名</translation>
    </message>
    <message>
        <source>Warcraft III Maps and Campaigns (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n</source>
        <translation>Warcraft III 地图和战役 (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n</translation>
    </message>
    <message>
        <source>Verdanis Campaign Projects (*.ktc)|*.ktc</source>
        <translation>Verdanis 战役项目 (*.ktc)|*.ktc</translation>
    </message>
    <message>
        <source>These maps of the campaign could not be read and were left out; the other members are in the project:</source>
        <translation>战役中的以下地图无法读取，已略过；其他成员都已在项目中：</translation>
    </message>
    <message>
        <source>Warcraft III Campaigns (*.w3n)|*.w3n</source>
        <translation>Warcraft III 战役 (*.w3n)|*.w3n</translation>
    </message>
    <message>
        <source>1 entry has errors; the campaign will keep its original text.</source>
        <translation>1 个条目有错误；战役将保留其原文。</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have errors; the campaign will keep their original text.</source>
        <translation>
            <numerusform>%n 个条目有错误；战役将保留其原文。</numerusform>
        </translation>
    </message>
    <message>
        <source>The translated campaign could not be written.</source>
        <translation>无法写入翻译后的战役。</translation>
    </message>
    <message>
        <source>

Translated campaign: %1</source>
        <translation>

翻译后的战役：%1</translation>
    </message>
    <message>
        <source>%1: 1 translation was left out; its original text stays:
%2</source>
        <translation>%1：有 1 条翻译未写入；那里保留原文：
%2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n translations were left out; their original text stays:
%2</source>
        <translation>
            <numerusform>%1：有 %n 条翻译未写入；那里保留原文：
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose at least one other project to build the map with.</source>
        <translation>请至少选择一个其他项目来构建地图。</translation>
    </message>
    <message>
        <source>The project for %1 could not be opened; nothing was written.</source>
        <translation>无法打开 %1 的项目；未写入任何内容。</translation>
    </message>
    <message>
        <source>

More languages in the map: %1</source>
        <translation>

地图中的其他语言：%1</translation>
    </message>
    <message>
        <source>

%1: 1 translation was left out; the map&apos;s own text stays for it:
%2</source>
        <translation>

%1：有 1 条翻译未写入；那里保留地图自身的文本：
%2</translation>
    </message>
    <message numerus="yes">
        <source>

%1: %n translations were left out; the map&apos;s own text stays for them:
%2</source>
        <translation>
            <numerusform>

%1：有 %n 条翻译未写入；那里保留地图自身的文本：
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The game has no language &quot;%1&quot;; nothing was written.</source>
        <translation>游戏没有语言“%1”；未写入任何内容。</translation>
    </message>
    <message>
        <source>%1 is chosen for more than one project; each language can have one project only. Nothing was written.</source>
        <translation>%1 被选给了多个项目；每种语言只能对应一个项目。未写入任何内容。</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, chosen for %2, is not a project of this map: its trigger strings are not the map&apos;s. Nothing was written.</source>
        <translation>为 %2 选择的“%1”不是这张地图的项目：它的触发器字符串与地图的不同。未写入任何内容。</translation>
    </message>
    <message>
        <source>The map holds no trigger strings for %1.</source>
        <translation>地图中没有 %1 的触发器字符串。</translation>
    </message>
    <message>
        <source>Import Translation Memory</source>
        <translation>导入翻译记忆库</translation>
    </message>
    <message>
        <source>Translation memory, TMX (*.tmx)|*.tmx</source>
        <translation>翻译记忆库，TMX (*.tmx)|*.tmx</translation>
    </message>
    <message>
        <source>Which language is this project translated into?
The translation memory offers earlier translations in it and keeps this project&apos;s.
A code such as de, pt-BR or zh-Hans:</source>
        <translation>本项目要翻译成哪种语言？
翻译记忆库会提供该语言的既有译文，并保存本项目的译文。
请输入代码，例如 de、pt-BR 或 zh-Hans：</translation>
    </message>
    <message>
        <source>No translation memory is in use.</source>
        <translation>未使用翻译记忆库。</translation>
    </message>
    <message>
        <source>The entries could not be filled from the translation memory.
%1</source>
        <translation>无法从翻译记忆库填充条目。
%1</translation>
    </message>
    <message>
        <source>Filled 1 entry from the translation memory (%1).</source>
        <translation>已从翻译记忆库填充 1 个条目（%1）。</translation>
    </message>
    <message numerus="yes">
        <source>Filled %n entries from the translation memory (%1).</source>
        <translation>
            <numerusform>已从翻译记忆库填充 %n 个条目（%1）。</numerusform>
        </translation>
    </message>
    <message>
        <source>Exact: %1 (marked), adapted: %2, similar: %3.</source>
        <translation>完全匹配：%1（已标记），已调整：%2，相似：%3。</translation>
    </message>
    <message>
        <source>Exact: %1, adapted: %2, similar: %3.</source>
        <translation>完全匹配：%1，已调整：%2，相似：%3。</translation>
    </message>
    <message>
        <source>The unmarked ones wait for your review.</source>
        <translation>未标记的条目等待您审阅。</translation>
    </message>
    <message>
        <source>The translation memory %1 could not be imported.
%2</source>
        <translation>无法导入翻译记忆库 %1。
%2</translation>
    </message>
    <message>
        <source>Added before the failure: %1.</source>
        <translation>出错前已添加：%1。</translation>
    </message>
    <message>
        <source>Imported %1 into the translation memory.
Units read: %2, translations: %3, new: %4.</source>
        <translation>已将 %1 导入翻译记忆库。
读取的单元：%2，译文：%3，新增：%4。</translation>
    </message>
    <message>
        <source>Units left out, without a translation: %1.</source>
        <translation>略过的无译文单元：%1。</translation>
    </message>
    <message>
        <source>
The file is %1 bytes, more than the %2 MiB an import reads: it cannot be imported back whole.</source>
        <translation>
该文件有 %1 字节，超过导入可读取的 %2 MiB：无法完整导入回来。</translation>
    </message>
</context>
<context>
    <name>verdanis::TQtUserInteraction</name>
    <message>
        <source>Fill from Memory</source>
        <translation>从翻译记忆库填充</translation>
    </message>
    <message>
        <source>Fills each untranslated entry with the best match of the translation memory. Adapted and similar matches stay unmarked, for review.</source>
        <translation>用翻译记忆库中的最佳匹配填充每个未翻译的条目。已调整和相似的匹配保持未标记，以待审阅。</translation>
    </message>
    <message>
        <source>&amp;Mark exact matches as translated</source>
        <translation>将完全匹配标记为已翻译(&amp;M)</translation>
    </message>
    <message>
        <source>Least &amp;score of a similar match:</source>
        <translation>相似匹配的最低分数(&amp;S)：</translation>
    </message>
</context>
<context>
    <name>verdanis::TStringListModel</name>
    <message>
        <source>Original String</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>Translated String</source>
        <translation>译文</translation>
    </message>
</context>
</TS>
