<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>ErrorText</name>
    <message>
        <source>The map &quot;%1&quot; does not exist or cannot be read.</source>
        <translation>O mapa &quot;%1&quot; não existe ou não pode ser lido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Warcraft III map archive that can be read.</source>
        <translation>&quot;%1&quot; não é um arquivo de mapa de Warcraft III que possa ser lido.</translation>
    </message>
    <message>
        <source>A file inside the map &quot;%1&quot; could not be read.</source>
        <translation>Não foi possível ler um arquivo dentro do mapa &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The map &quot;%1&quot; has been replaced or changed since the project was made.</source>
        <translation>O mapa &quot;%1&quot; foi substituído ou alterado desde que o projeto foi criado.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be read.</source>
        <translation>Não é possível ler o arquivo do projeto &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; is damaged.</source>
        <translation>O arquivo do projeto &quot;%1&quot; está danificado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written.</source>
        <translation>Não foi possível gravar &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The disk is full: &quot;%1&quot; could not be written.</source>
        <translation>O disco está cheio: não foi possível gravar &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is the map being translated; choose another output file.</source>
        <translation>O mapa de saída &quot;%1&quot; é o mapa sendo traduzido; escolha outro arquivo de saída.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is the project file; choose another output file.</source>
        <translation>O mapa de saída &quot;%1&quot; é o arquivo do projeto; escolha outro arquivo de saída.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; is not a regular file (a device or a pipe); choose another output file.</source>
        <translation>O mapa de saída &quot;%1&quot; não é um arquivo comum (um dispositivo ou pipe); escolha outro arquivo de saída.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; cannot be created or replaced.</source>
        <translation>Não é possível criar ou substituir o mapa de saída &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The output map &quot;%1&quot; could not be updated.</source>
        <translation>Não foi possível atualizar o mapa de saída &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The texts of the map &quot;%1&quot; no longer match the project: the map has been replaced or edited, and nothing was written.
&quot;Update to New Map Version...&quot; in the Project menu brings the translations over to the map as it is now.</source>
        <translation>Os textos do mapa &quot;%1&quot; não correspondem mais ao projeto: o mapa foi substituído ou editado, e nada foi gravado.
&quot;Atualizar para nova versão do mapa...&quot; no menu Projeto leva as traduções para o mapa como ele está agora.</translation>
    </message>
    <message>
        <source>Unknown error with &quot;%1&quot;.</source>
        <translation>Erro desconhecido com &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>the map&apos;s script no longer holds this text there</source>
        <translation>o script do mapa não tem mais este texto ali</translation>
    </message>
    <message>
        <source>the map&apos;s script no longer has this string</source>
        <translation>o script do mapa não tem mais esta string</translation>
    </message>
    <message>
        <source>the translation has an unescaped &quot; or ends in a single \</source>
        <translation>a tradução tem um &quot; sem escape ou termina com uma \ sozinha</translation>
    </message>
    <message>
        <source>a line of the translation starts with }</source>
        <translation>uma linha da tradução começa com }</translation>
    </message>
    <message>
        <source>the translation would end its Lua string early or is no valid Lua string</source>
        <translation>a tradução encerraria sua string do Lua antes da hora ou não é uma string do Lua válida</translation>
    </message>
    <message>
        <source>the translation has a \ before a character other than \ &quot; n r t b f</source>
        <translation>a tradução tem uma \ antes de um caractere que não é \ &quot; n r t b f</translation>
    </message>
    <message>
        <source>the translation is longer than 4,095 bytes</source>
        <translation>a tradução tem mais de 4.095 bytes</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>... e mais %1
</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Strings de gatilho</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Strings Jass</translation>
    </message>
    <message>
        <source>%1 row %2 (%3) &quot;%4&quot;: %5</source>
        <extracomment>A list, a row of it, the entry&apos;s identity, the start of its original text and the reason.</extracomment>
        <translation>%1 linha %2 (%3) &quot;%4&quot;: %5</translation>
    </message>
</context>
<context>
    <name>FindingText</name>
    <message>
        <source>A line break ends a Lua string; write \n.</source>
        <translation>Uma quebra de linha encerra uma string do Lua; escreva \n.</translation>
    </message>
    <message>
        <source>A single \ at the end would take the closing quote; write \\.</source>
        <translation>Uma \ sozinha no final engoliria as aspas de fechamento; escreva \\.</translation>
    </message>
    <message>
        <source>An unescaped %1 ends this Lua string early; write \%1.</source>
        <translation>Um %1 sem escape encerra esta string do Lua antes da hora; escreva \%1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would close this Lua long string early.</source>
        <translation>&quot;%1&quot; fecharia esta string longa do Lua antes da hora.</translation>
    </message>
    <message>
        <source>An unescaped &quot; or a single \ at the end breaks the script; write \&quot; or \\.</source>
        <translation>Um &quot; sem escape ou uma \ sozinha no final quebra o script; escreva \&quot; ou \\.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a \ may only stand before \ &quot; n r t b f.</source>
        <translation>&quot;%1&quot;: uma \ só pode vir antes de \ &quot; n r t b f.</translation>
    </message>
    <message>
        <source>%1 bytes: a script string may hold at most 4,095.</source>
        <translation>%1 bytes: uma string de script pode ter no máximo 4.095.</translation>
    </message>
    <message>
        <source>A line starting with } would end the string early.</source>
        <translation>Uma linha começando com } encerraria a string antes da hora.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: Lua knows no such escape; write \\ for a backslash.</source>
        <translation>&quot;%1&quot;: o Lua não conhece esse escape; escreva \\ para uma barra invertida.</translation>
    </message>
    <message>
        <source>The colour codes differ from the original&apos;s (original %1, translation %2).</source>
        <translation>Os códigos de cor diferem dos do original (original %1, tradução %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no colour code: |c takes 8 hex digits.</source>
        <translation>&quot;%1&quot; não é um código de cor: |c exige 8 dígitos hexadecimais.</translation>
    </message>
    <message>
        <source>The number of |r differs (original %1, translation %2).</source>
        <translation>O número de |r difere (original %1, tradução %2).</translation>
    </message>
    <message>
        <source>The number of |n differs (original %1, translation %2).</source>
        <translation>O número de |n difere (original %1, tradução %2).</translation>
    </message>
    <message>
        <source>The number of line breaks differs (original %1, translation %2).</source>
        <translation>O número de quebras de linha difere (original %1, tradução %2).</translation>
    </message>
    <message>
        <source>The data references differ: %1.</source>
        <translation>As referências de dados diferem: %1.</translation>
    </message>
    <message>
        <source>Leading spaces differ (original %1, translation %2).</source>
        <translation>Os espaços no início diferem (original %1, tradução %2).</translation>
    </message>
    <message>
        <source>Trailing spaces differ (original %1, translation %2).</source>
        <translation>Os espaços no final diferem (original %1, tradução %2).</translation>
    </message>
    <message>
        <source>Marked as translated, but the translation is empty.</source>
        <translation>Marcada como traduzida, mas a tradução está vazia.</translation>
    </message>
    <message>
        <source>The original looks like code (a path, key or order); translating it may break the map.</source>
        <translation>O original parece código (um caminho, chave ou ordem); traduzi-lo pode quebrar o mapa.</translation>
    </message>
    <message>
        <source>The translation is a TRIGSTR_ reference.</source>
        <translation>A tradução é uma referência TRIGSTR_.</translation>
    </message>
    <message>
        <source>The original is one character (a hotkey?); the translation has %1.</source>
        <translation>O original tem um caractere (uma tecla de atalho?); a tradução tem %1.</translation>
    </message>
    <message>
        <source>%1 bytes: script strings over 1,023 bytes may break the script or saved games.</source>
        <translation>%1 bytes: strings de script com mais de 1.023 bytes podem quebrar o script ou os jogos salvos.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erro: %1</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Aviso: %1</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>line %1, literal %2</source>
        <translation>linha %1, literal %2</translation>
    </message>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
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
        <translation>%1: %2 de %3 traduzidas; %4 a revisar (uma tradução ainda não marcada), %5 intocadas</translation>
    </message>
    <message>
        <source>%1 of %2 strings, %3 of %4 %5</source>
        <translation>%1 de %2 strings, %3 de %4 %5</translation>
    </message>
    <message>
        <source>Trigger strings</source>
        <translation>Strings de gatilho</translation>
    </message>
    <message>
        <source>%1 literals</source>
        <translation>Literais %1</translation>
    </message>
</context>
<context>
    <name>TProjectDocument</name>
    <message>
        <source>Export Translations</source>
        <translation>Exportar traduções</translation>
    </message>
    <message>
        <source>Import Translations</source>
        <translation>Importar traduções</translation>
    </message>
    <message>
        <source>Translations (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv</source>
        <translation>Traduções (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv</translation>
    </message>
    <message>
        <source>the entry has no id</source>
        <translation>a entrada não tem id</translation>
    </message>
    <message>
        <source>no entry of the project has this id</source>
        <translation>nenhuma entrada do projeto tem este id</translation>
    </message>
    <message>
        <source>the source text differs from the project&apos;s</source>
        <translation>o texto original difere do texto do projeto</translation>
    </message>
    <message>
        <source>the file holds this id more than once</source>
        <translation>o arquivo contém este id mais de uma vez</translation>
    </message>
    <message>
        <source>the project holds more than one entry with this id</source>
        <translation>o projeto tem mais de uma entrada com este id</translation>
    </message>
    <message>
        <source>not applied</source>
        <translation>não aplicada</translation>
    </message>
    <message>
        <source>The file is a folder, pipe or device, not a file.</source>
        <translation>Isto é uma pasta, um pipe ou um dispositivo, não um arquivo.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Não é possível ler o arquivo: %1</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB.</source>
        <translation>O arquivo é maior que %1 MiB.</translation>
    </message>
    <message>
        <source>Line %1 holds a NUL byte; a translation file is UTF-8 text.</source>
        <translation>A linha %1 contém um byte NUL; um arquivo de tradução é texto UTF-8.</translation>
    </message>
    <message>
        <source>The file holds no entries.</source>
        <translation>O arquivo não contém entradas.</translation>
    </message>
    <message>
        <source>This type of file is written for other tools, not read back.</source>
        <translation>Este tipo de arquivo é gravado para outras ferramentas, não lido de volta.</translation>
    </message>
    <message>
        <source>This type of file needs the translation&apos;s language.</source>
        <translation>Este tipo de arquivo precisa do idioma da tradução.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no language code; give one such as de, pt-BR or zh-Hans.</source>
        <translation>&quot;%1&quot; não é um código de idioma; informe um como de, pt-BR ou zh-Hans.</translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>Não é possível gravar o arquivo: %1</translation>
    </message>
    <message>
        <source>(no id)</source>
        <translation>(sem id)</translation>
    </message>
    <message>
        <source>... and %1 more
</source>
        <translation>... e mais %1
</translation>
    </message>
    <message>
        <source>The project could not be updated to the new map version.</source>
        <translation>Não foi possível atualizar o projeto para a nova versão do mapa.</translation>
    </message>
    <message>
        <source>%1: %2 kept, %3 moved, %4 similar, %5 new, %6 gone</source>
        <translation>%1: %2 mantidas, %3 movidas, %4 semelhantes, %5 novas, %6 removidas</translation>
    </message>
    <message>
        <source>XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff
Gettext PO (*.po)|*.po
CSV (*.csv)|*.csv
Translation memory, TMX (*.tmx)|*.tmx</source>
        <translation>XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff
Gettext PO (*.po)|*.po
CSV (*.csv)|*.csv
Memória de tradução, TMX (*.tmx)|*.tmx</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 entrada</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>verdanis::TCodeLikeFilter</name>
    <message>
        <source>Hide code-like literals</source>
        <translation>Ocultar literais que parecem código</translation>
    </message>
</context>
<context>
    <name>verdanis::TEditingPanel</name>
    <message>
        <source>Original String:</source>
        <translation>Texto original:</translation>
    </message>
    <message>
        <source>Translated String:</source>
        <translation>Tradução:</translation>
    </message>
    <message>
        <source>1 repeat of this text was filled in.</source>
        <translation>1 repetição deste texto foi preenchida.</translation>
    </message>
    <message numerus="yes">
        <source>%n repeats of this text were filled in.</source>
        <translation>
            <numerusform>%n repetição deste texto foi preenchida.</numerusform>
            <numerusform>%n repetições deste texto foram preenchidas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>verdanis::TFilterBar</name>
    <message>
        <source>Filter (Ctrl+F)</source>
        <translation>Filtrar (Ctrl+F)</translation>
    </message>
    <message>
        <source>All</source>
        <comment>filter: every entry</comment>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Untranslated</source>
        <comment>filter: entries not marked translated</comment>
        <translation>Não traduzidas</translation>
    </message>
    <message>
        <source>Needs review</source>
        <comment>filter: entries with a translation not yet marked</comment>
        <translation>A revisar</translation>
    </message>
    <message>
        <source>Translated</source>
        <comment>filter: entries marked translated</comment>
        <translation>Traduzidas</translation>
    </message>
    <message>
        <source>With problems</source>
        <comment>filter: entries the checks find fault with</comment>
        <translation>Com problemas</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>How many rows the filter shows of how many the list has: &quot;12 of 340&quot;.</extracomment>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>verdanis::TFindingsPanel</name>
    <message>
        <source>&quot;%1&quot; cannot be stored in the project&apos;s code page; it would become &quot;?&quot;.</source>
        <translation>&quot;%1&quot; não pode ser armazenado na página de código do projeto; viraria &quot;?&quot;.</translation>
    </message>
</context>
<context>
    <name>verdanis::TInformationPanel</name>
    <message>
        <source>Map Filename:</source>
        <translation>Arquivo do mapa:</translation>
    </message>
    <message>
        <source>Map File Size:</source>
        <translation>Tamanho do mapa:</translation>
    </message>
    <message>
        <source>Output Filename:</source>
        <translation>Arquivo de saída:</translation>
    </message>
    <message>
        <source>Localize Builds:</source>
        <translation>Compilações traduzidas:</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Strings de gatilho</translation>
    </message>
    <message>
        <source>Lua Strings</source>
        <translation>Strings Lua</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Strings Jass</translation>
    </message>
    <message>
        <source>&amp;Next Untranslated</source>
        <translation>Próxima &amp;não traduzida</translation>
    </message>
    <message>
        <source>Translated:</source>
        <translation>Traduzidas:</translation>
    </message>
    <message>
        <source>Map Languages:</source>
        <extracomment>Beside the languages whose texts the map holds besides its own, as codes of the game (&quot;deDE, ruRU&quot;).</extracomment>
        <translation>Idiomas do mapa:</translation>
    </message>
</context>
<context>
    <name>verdanis::TLanguageSwitch</name>
    <message>
        <source>System</source>
        <comment>the language choice that follows the system&apos;s language</comment>
        <translation>Idioma do sistema</translation>
    </message>
</context>
<context>
    <name>verdanis::TMainForm</name>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projeto</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Criar</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Update to New Map Version...</source>
        <translation>At&amp;ualizar para nova versão do mapa...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salvar</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Salvar c&amp;omo...</translation>
    </message>
    <message>
        <source>&amp;Export Translations...</source>
        <translation>&amp;Exportar traduções...</translation>
    </message>
    <message>
        <source>&amp;Import Translations...</source>
        <translation>&amp;Importar traduções...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Sai&amp;r</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>E&amp;xibir</translation>
    </message>
    <message>
        <source>&amp;Wrap Long Lines</source>
        <translation>&amp;Quebrar linhas longas</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>&amp;Operação</translation>
    </message>
    <message>
        <source>&amp;Start Translate</source>
        <translation>&amp;Iniciar tradução</translation>
    </message>
    <message>
        <source>&amp;Translate &amp;&amp; Protect</source>
        <translation>&amp;Traduzir e proteger</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Sobre</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Mark and Next Untranslated</source>
        <translation>&amp;Marcar e ir para a próxima não traduzida</translation>
    </message>
    <message>
        <source>&amp;Previous Entry</source>
        <translation>Entrada &amp;anterior</translation>
    </message>
    <message>
        <source>Ne&amp;xt Entry</source>
        <translation>Pró&amp;xima entrada</translation>
    </message>
    <message>
        <source>&amp;Copy Source to Translation</source>
        <translation>&amp;Copiar original para a tradução</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Fill &amp;Repeats</source>
        <translation>Preencher &amp;repetições</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Sobre...</translation>
    </message>
    <message>
        <source>Verdanis %1

Translates Warcraft III maps; written with Qt 6 and StormLib.</source>
        <translation>Verdanis %1

Traduz mapas de Warcraft III; feito com Qt 6 e StormLib.</translation>
    </message>
    <message>
        <source>No untranslated entry is left among the shown rows.</source>
        <translation>Não resta nenhuma entrada não traduzida entre as linhas exibidas.</translation>
    </message>
    <message>
        <source>No untranslated entry is left in this list.</source>
        <translation>Não resta nenhuma entrada não traduzida nesta lista.</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; no longer exists; it was removed from the recent projects.</source>
        <translation>O projeto &quot;%1&quot; não existe mais; ele foi removido dos projetos recentes.</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>Member:</source>
        <translation>Membro:</translation>
    </message>
    <message>
        <source>The campaign&apos;s own strings and each map inside it, with its translated entries of those its lists show: trigger strings, then script literals.</source>
        <translation>As strings próprias da campanha e cada mapa dentro dela, com as entradas traduzidas entre as que suas listas mostram: primeiro strings de gatilho, depois literais do script.</translation>
    </message>
    <message>
        <source>The whole campaign: translated trigger strings, then script literals.</source>
        <translation>A campanha inteira: strings de gatilho traduzidas, depois literais do script.</translation>
    </message>
    <message>
        <source>All: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>No untranslated entry is left in this list of any member.</source>
        <translation>Não resta nenhuma entrada não traduzida nesta lista em nenhum membro.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a project (.ktr, .ktc) nor a map or campaign (.w3m, .w3x, .w3n).</source>
        <translation>&quot;%1&quot; não é um projeto (.ktr, .ktc) nem um mapa ou campanha (.w3m, .w3x, .w3n).</translation>
    </message>
    <message>
        <source>Translate &amp;with More Languages...</source>
        <translation>Tradu&amp;zir com mais idiomas...</translation>
    </message>
    <message>
        <source>&amp;Fill from Memory...</source>
        <translation>Preencher pela &amp;memória de tradução...</translation>
    </message>
    <message>
        <source>Import Translation &amp;Memory...</source>
        <translation>Importar memória de &amp;tradução...</translation>
    </message>
    <message>
        <source>&amp;Target Language...</source>
        <translation>Idioma de &amp;destino...</translation>
    </message>
    <message>
        <source>Use Match &amp;%1</source>
        <translation>Usar correspondência &amp;%1</translation>
    </message>
    <message>
        <source>Memory: off</source>
        <translation>Memória: desligada</translation>
    </message>
    <message>
        <source>Memory: cannot be used</source>
        <translation>Memória: indisponível</translation>
    </message>
    <message>
        <source>Memory: language not set</source>
        <translation>Memória: idioma não definido</translation>
    </message>
    <message>
        <source>Memory: %1</source>
        <translation>Memória: %1</translation>
    </message>
    <message>
        <source>Memory: %1 → %2</source>
        <translation>Memória: %1 → %2</translation>
    </message>
</context>
<context>
    <name>verdanis::TMemoryAccess</name>
    <message>
        <source>The translation memory %1 cannot be opened: %2</source>
        <translation>A memória de tradução %1 não pode ser aberta: %2</translation>
    </message>
    <message>
        <source>The translation memory %1 is damaged or is no translation memory (%2).</source>
        <translation>A memória de tradução %1 está danificada ou não é uma memória de tradução (%2).</translation>
    </message>
    <message>
        <source>The translation memory %1 was written by a newer version of Verdanis; it was left unchanged.</source>
        <translation>A memória de tradução %1 foi gravada por uma versão mais nova do Verdanis; ela não foi alterada.</translation>
    </message>
    <message>
        <source>The translation memory %1 cannot be written: it or its folder is read-only.</source>
        <translation>A memória de tradução %1 não pode ser gravada: ela ou sua pasta é somente leitura.</translation>
    </message>
    <message>
        <source>The translation memory %1 is locked by another program.</source>
        <translation>A memória de tradução %1 está bloqueada por outro programa.</translation>
    </message>
    <message>
        <source>The translation memory %1 cannot be written: the disk is full.</source>
        <translation>A memória de tradução %1 não pode ser gravada: o disco está cheio.</translation>
    </message>
    <message>
        <source>The translation memory %1 failed: %2</source>
        <translation>A memória de tradução %1 falhou: %2</translation>
    </message>
    <message>
        <source>The project is not affected: it opens, saves and builds as before.</source>
        <translation>O projeto não é afetado: ele abre, salva e gera o mapa como antes.</translation>
    </message>
</context>
<context>
    <name>verdanis::TMemoryPanel</name>
    <message>
        <source>Translation Memory:</source>
        <translation>Memória de tradução:</translation>
    </message>
    <message>
        <source>No translation memory is in use.</source>
        <translation>Nenhuma memória de tradução está em uso.</translation>
    </message>
    <message>
        <source>The translation memory cannot be used.</source>
        <translation>A memória de tradução não pode ser usada.</translation>
    </message>
    <message>
        <source>The memory offers matches once the project&apos;s language is known: Project → Target Language...</source>
        <translation>A memória oferece correspondências quando o idioma do projeto for conhecido: Projeto → Idioma de destino...</translation>
    </message>
    <message>
        <source>No matches.</source>
        <translation>Nenhuma correspondência.</translation>
    </message>
    <message>
        <source>adapted</source>
        <translation>adaptada</translation>
    </message>
</context>
<context>
    <name>verdanis::TMoreLanguagesDialog</name>
    <message>
        <source>Translate with More Languages</source>
        <translation>Traduzir com mais idiomas</translation>
    </message>
    <message>
        <source>The map is built from the open project as by &quot;Start Translate&quot;, and holds the trigger strings of each project below for players of its language. Each must be a project of the same map.</source>
        <translation>O mapa é gerado a partir do projeto aberto como em &quot;Iniciar tradução&quot; e contém as strings de gatilho de cada projeto abaixo para os jogadores do idioma dele. Cada um deve ser um projeto do mesmo mapa.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projeto</translation>
    </message>
    <message>
        <source>&amp;Add Project...</source>
        <translation>&amp;Adicionar projeto...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remover</translation>
    </message>
    <message>
        <source>Also as &amp;classic locale copies (game versions up to 1.31)</source>
        <translation>Também como cópias c&amp;lássicas por localidade (versões do jogo até 1.31)</translation>
    </message>
    <message>
        <source>&amp;Protect the map, as &quot;Translate &amp;&amp; Protect&quot; does</source>
        <translation>&amp;Proteger o mapa, como faz &quot;Traduzir e proteger&quot;</translation>
    </message>
    <message>
        <source>&amp;Build</source>
        <translation>&amp;Compilar</translation>
    </message>
    <message>
        <source>Each language can have one project only.</source>
        <translation>Cada idioma pode ter apenas um projeto.</translation>
    </message>
</context>
<context>
    <name>verdanis::TProjectDocument</name>
    <message>
        <source>Save current project?</source>
        <translation>Salvar o projeto atual?</translation>
    </message>
    <message>
        <source>Project Filename</source>
        <translation>Arquivo do projeto</translation>
    </message>
    <message>
        <source>Verdanis Projects (*.ktr)|*.ktr</source>
        <translation>Projetos do Verdanis (*.ktr)|*.ktr</translation>
    </message>
    <message>
        <source>Map Filename</source>
        <translation>Arquivo do mapa</translation>
    </message>
    <message>
        <source>Warcraft III Maps (*.w3m; *.w3x)|*.w3m;*.w3x</source>
        <translation>Mapas de Warcraft III (*.w3m; *.w3x)|*.w3m;*.w3x</translation>
    </message>
    <message>
        <source>Output Filename</source>
        <translation>Arquivo de saída</translation>
    </message>
    <message>
        <source>Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x</source>
        <translation>Mapas de Warcraft III (*.w3m; *.w3x)|*.w3m; *.w3x</translation>
    </message>
    <message>
        <source>The recovery copy could not be written.</source>
        <translation>Não foi possível gravar a cópia de recuperação.</translation>
    </message>
    <message>
        <source>The project could not be saved.</source>
        <translation>Não foi possível salvar o projeto.</translation>
    </message>
    <message>
        <source>The project could not be created.</source>
        <translation>Não foi possível criar o projeto.</translation>
    </message>
    <message>
        <source>Unsaved work on this project was kept in a recovery copy from %1, newer than the project file.
Restore it?</source>
        <translation>O trabalho não salvo neste projeto foi guardado em uma cópia de recuperação de %1, mais recente que o arquivo do projeto.
Restaurá-la?</translation>
    </message>
    <message>
        <source>The recovery copy could not be read; the project file is opened.</source>
        <translation>Não foi possível ler a cópia de recuperação; o arquivo do projeto foi aberto.</translation>
    </message>
    <message>
        <source>Failed to open project. The map might have been removed or changed!</source>
        <translation>Falha ao abrir o projeto. O mapa pode ter sido removido ou alterado!</translation>
    </message>
    <message>
        <source>The translated map could not be written.</source>
        <translation>Não foi possível gravar o mapa traduzido.</translation>
    </message>
    <message>
        <source>Translation &amp; Protection completed!</source>
        <translation>Tradução e proteção concluídas!</translation>
    </message>
    <message>
        <source>Translation completed!</source>
        <translation>Tradução concluída!</translation>
    </message>
    <message>
        <source>

Translated map: %1</source>
        <translation>

Mapa traduzido: %1</translation>
    </message>
    <message>
        <source>%1

But 1 translation was left out of the map; its original text stays:
%2</source>
        <translation>%1

Mas 1 tradução ficou fora do mapa; o texto original permanece:
%2</translation>
    </message>
    <message numerus="yes">
        <source>%1

But %n translations were left out of the map; their original text stays:
%2</source>
        <translation>
            <numerusform>%1

Mas %n tradução ficou fora do mapa; o texto original permanece:
%2</numerusform>
            <numerusform>%1

Mas %n traduções ficaram fora do mapa; o texto original permanece:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The translations could not be exported.
%1</source>
        <translation>Não foi possível exportar as traduções.
%1</translation>
    </message>
    <message>
        <source>Choose a file of type .xlf, .xliff, .po or .csv.</source>
        <translation>Escolha um arquivo do tipo .xlf, .xliff, .po ou .csv.</translation>
    </message>
    <message>
        <source>The translations could not be imported.
%1</source>
        <translation>Não foi possível importar as traduções.
%1</translation>
    </message>
    <message>
        <source>Bring the project&apos;s translations over to the map as it is now?</source>
        <translation>Levar as traduções do projeto para o mapa como ele está agora?</translation>
    </message>
    <message>
        <source>Normal Strings</source>
        <translation>Strings de gatilho</translation>
    </message>
    <message>
        <source>Jass Strings</source>
        <translation>Strings Jass</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was opened or saved, perhaps by another program or window. Saving replaces those changes with this window&apos;s project.</source>
        <translation>&quot;%1&quot; foi alterado no disco desde que foi aberto ou salvo, talvez por outro programa ou janela. Salvar substitui essas alterações pelo projeto desta janela.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Não salvar</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 salvo</translation>
    </message>
    <message>
        <source>1 entry has errors; the map will keep its original text.</source>
        <translation>1 entrada tem erros; o mapa manterá o texto original dela.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have errors; the map will keep their original text.</source>
        <translation>
            <numerusform>%n entrada tem erros; o mapa manterá o texto original dela.</numerusform>
            <numerusform>%n entradas têm erros; o mapa manterá o texto original delas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Build Anyway</source>
        <translation>Compilar mesmo assim</translation>
    </message>
    <message>
        <source>Don&apos;t Build</source>
        <translation>Não compilar</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a name of a translation file; end it with .xlf, .xliff, .po, .csv or .tmx.</source>
        <translation>&quot;%1&quot; não é um nome de arquivo de tradução; termine-o com .xlf, .xliff, .po, .csv ou .tmx.</translation>
    </message>
    <message>
        <source>The translation&apos;s language, as a code such as de, pt-BR or zh-Hans:</source>
        <translation>O idioma da tradução, como um código, por exemplo de, pt-BR ou zh-Hans:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no language code. Give one such as de, pt-BR or zh-Hans:</source>
        <translation>&quot;%1&quot; não é um código de idioma. Informe um como de, pt-BR ou zh-Hans:</translation>
    </message>
    <message>
        <source>Exported %1 to %2 (%3).</source>
        <translation>Exportação concluída: %1 para %2 (%3).</translation>
    </message>
    <message>
        <source>
%1 left out: they hold control characters XML cannot carry; PO and CSV carry them.</source>
        <translation>
Deixadas de fora: %1 — contêm caracteres de controle que o XML não aceita; PO e CSV os aceitam.</translation>
    </message>
    <message>
        <source>%1 of the file cannot be applied:

</source>
        <translation>Não podem ser aplicadas do arquivo: %1

</translation>
    </message>
    <message>
        <source>
Apply the other %1?</source>
        <translation>
Aplicar as demais (%1)?</translation>
    </message>
    <message>
        <source>Apply %1</source>
        <translation>Aplicar %1</translation>
    </message>
    <message>
        <source>Import Nothing</source>
        <translation>Não importar nada</translation>
    </message>
    <message>
        <source>Imported %1, %2 changed.</source>
        <translation>Importação concluída: %1; alteradas: %2.</translation>
    </message>
    <message>
        <source>Project File for the New Map Version</source>
        <translation>Arquivo de projeto para a nova versão do mapa</translation>
    </message>
    <message>
        <source>The new version needs a project file of its own; &quot;%1&quot; stays as it is. Choose another name.</source>
        <translation>A nova versão precisa de um arquivo de projeto próprio; &quot;%1&quot; fica como está. Escolha outro nome.</translation>
    </message>
    <message>
        <source>The project &quot;%4&quot; now belongs to &quot;%1&quot;.

%2
%3

Moved and similar entries carry their old translation unmarked, for review. The new project is not saved yet; the old one stays as it was.</source>
        <translation>O projeto &quot;%4&quot; agora pertence a &quot;%1&quot;.

%2
%3

Entradas movidas e semelhantes levam a tradução antiga sem marca, para revisão. O novo projeto ainda não foi salvo; o antigo fica como estava.</translation>
    </message>
    <message>
        <source>Verdanis Projects (*.ktr; *.ktc)|*.ktr;*.ktc</source>
        <translation>Projetos do Verdanis (*.ktr; *.ktc)|*.ktr;*.ktc</translation>
    </message>
    <message>
        <source>war3campaign.w3f names it, but the campaign does not hold it</source>
        <translation>war3campaign.w3f o menciona, mas a campanha não o contém</translation>
    </message>
    <message>
        <source>it cannot be read whole out of the campaign</source>
        <translation>não pode ser lido por inteiro da campanha</translation>
    </message>
    <message>
        <source>it is not a map that can be read</source>
        <translation>não é um mapa que possa ser lido</translation>
    </message>
    <message>
        <source>it is a campaign itself; a campaign inside a campaign is not opened</source>
        <translation>é ele próprio uma campanha; uma campanha dentro de uma campanha não é aberta</translation>
    </message>
    <message>
        <source>another member has the same name</source>
        <translation>outro membro tem o mesmo nome</translation>
    </message>
    <message>
        <source>Warcraft III Maps and Campaigns (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n</source>
        <translation>Mapas e campanhas do Warcraft III (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n</translation>
    </message>
    <message>
        <source>Verdanis Campaign Projects (*.ktc)|*.ktc</source>
        <translation>Projetos de campanha do Verdanis (*.ktc)|*.ktc</translation>
    </message>
    <message>
        <source>These maps of the campaign could not be read and were left out; the other members are in the project:</source>
        <translation>Estes mapas da campanha não puderam ser lidos e ficaram de fora; os demais membros estão no projeto:</translation>
    </message>
    <message>
        <source>Warcraft III Campaigns (*.w3n)|*.w3n</source>
        <translation>Campanhas do Warcraft III (*.w3n)|*.w3n</translation>
    </message>
    <message>
        <source>1 entry has errors; the campaign will keep its original text.</source>
        <translation>1 entrada tem erros; a campanha manterá o texto original dela.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries have errors; the campaign will keep their original text.</source>
        <translation>
            <numerusform>%n entrada tem erros; a campanha manterá o texto original dela.</numerusform>
            <numerusform>%n entradas têm erros; a campanha manterá o texto original delas.</numerusform>
        </translation>
    </message>
    <message>
        <source>The translated campaign could not be written.</source>
        <translation>Não foi possível gravar a campanha traduzida.</translation>
    </message>
    <message>
        <source>

Translated campaign: %1</source>
        <translation>

Campanha traduzida: %1</translation>
    </message>
    <message>
        <source>%1: 1 translation was left out; its original text stays:
%2</source>
        <translation>%1: 1 tradução ficou de fora; o texto original permanece:
%2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n translations were left out; their original text stays:
%2</source>
        <translation>
            <numerusform>%1: %n tradução ficou de fora; o texto original permanece:
%2</numerusform>
            <numerusform>%1: %n traduções ficaram de fora; o texto original permanece:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose at least one other project to build the map with.</source>
        <translation>Escolha pelo menos um outro projeto para gerar o mapa.</translation>
    </message>
    <message>
        <source>The project for %1 could not be opened; nothing was written.</source>
        <translation>Não foi possível abrir o projeto de %1; nada foi gravado.</translation>
    </message>
    <message>
        <source>

More languages in the map: %1</source>
        <translation>

Mais idiomas no mapa: %1</translation>
    </message>
    <message>
        <source>

%1: 1 translation was left out; the map&apos;s own text stays for it:
%2</source>
        <translation>

%1: 1 tradução ficou de fora; o texto do próprio mapa permanece:
%2</translation>
    </message>
    <message numerus="yes">
        <source>

%1: %n translations were left out; the map&apos;s own text stays for them:
%2</source>
        <translation>
            <numerusform>

%1: %n tradução ficou de fora; o texto do próprio mapa permanece:
%2</numerusform>
            <numerusform>

%1: %n traduções ficaram de fora; o texto do próprio mapa permanece:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The game has no language &quot;%1&quot;; nothing was written.</source>
        <translation>O jogo não tem o idioma &quot;%1&quot;; nada foi gravado.</translation>
    </message>
    <message>
        <source>%1 is chosen for more than one project; each language can have one project only. Nothing was written.</source>
        <translation>%1 foi escolhido para mais de um projeto; cada idioma pode ter apenas um projeto. Nada foi gravado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, chosen for %2, is not a project of this map: its trigger strings are not the map&apos;s. Nothing was written.</source>
        <translation>&quot;%1&quot;, escolhido para %2, não é um projeto deste mapa: suas strings de gatilho não são as do mapa. Nada foi gravado.</translation>
    </message>
    <message>
        <source>The map holds no trigger strings for %1.</source>
        <translation>O mapa não contém strings de gatilho para %1.</translation>
    </message>
    <message>
        <source>Import Translation Memory</source>
        <translation>Importar memória de tradução</translation>
    </message>
    <message>
        <source>Translation memory, TMX (*.tmx)|*.tmx</source>
        <translation>Memória de tradução, TMX (*.tmx)|*.tmx</translation>
    </message>
    <message>
        <source>Which language is this project translated into?
The translation memory offers earlier translations in it and keeps this project&apos;s.
A code such as de, pt-BR or zh-Hans:</source>
        <translation>Para qual idioma este projeto é traduzido?
A memória de tradução oferece traduções anteriores nele e guarda as deste projeto.
Um código como de, pt-BR ou zh-Hans:</translation>
    </message>
    <message>
        <source>No translation memory is in use.</source>
        <translation>Nenhuma memória de tradução está em uso.</translation>
    </message>
    <message>
        <source>The entries could not be filled from the translation memory.
%1</source>
        <translation>Não foi possível preencher as entradas pela memória de tradução.
%1</translation>
    </message>
    <message>
        <source>Filled 1 entry from the translation memory (%1).</source>
        <translation>1 entrada preenchida pela memória de tradução (%1).</translation>
    </message>
    <message numerus="yes">
        <source>Filled %n entries from the translation memory (%1).</source>
        <translation>
            <numerusform>%n entrada preenchida pela memória de tradução (%1).</numerusform>
            <numerusform>%n entradas preenchidas pela memória de tradução (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>Exact: %1 (marked), adapted: %2, similar: %3.</source>
        <translation>Exatas: %1 (marcadas), adaptadas: %2, semelhantes: %3.</translation>
    </message>
    <message>
        <source>Exact: %1, adapted: %2, similar: %3.</source>
        <translation>Exatas: %1, adaptadas: %2, semelhantes: %3.</translation>
    </message>
    <message>
        <source>The unmarked ones wait for your review.</source>
        <translation>As não marcadas aguardam a sua revisão.</translation>
    </message>
    <message>
        <source>The translation memory %1 could not be imported.
%2</source>
        <translation>Não foi possível importar a memória de tradução %1.
%2</translation>
    </message>
    <message>
        <source>Added before the failure: %1.</source>
        <translation>Adicionadas antes da falha: %1.</translation>
    </message>
    <message>
        <source>Imported %1 into the translation memory.
Units read: %2, translations: %3, new: %4.</source>
        <translation>%1 importado para a memória de tradução.
Unidades lidas: %2, traduções: %3, novas: %4.</translation>
    </message>
    <message>
        <source>Units left out, without a translation: %1.</source>
        <translation>Unidades deixadas de fora, sem tradução: %1.</translation>
    </message>
    <message>
        <source>
The file is %1 bytes, more than the %2 MiB an import reads: it cannot be imported back whole.</source>
        <translation>
O arquivo tem %1 bytes, mais que os %2 MiB que uma importação lê: ele não pode ser importado de volta por inteiro.</translation>
    </message>
</context>
<context>
    <name>verdanis::TQtUserInteraction</name>
    <message>
        <source>Fill from Memory</source>
        <translation>Preencher pela memória de tradução</translation>
    </message>
    <message>
        <source>Fills each untranslated entry with the best match of the translation memory. Adapted and similar matches stay unmarked, for review.</source>
        <translation>Preenche cada entrada não traduzida com a melhor correspondência da memória de tradução. Correspondências adaptadas e semelhantes ficam desmarcadas, para revisão.</translation>
    </message>
    <message>
        <source>&amp;Mark exact matches as translated</source>
        <translation>&amp;Marcar correspondências exatas como traduzidas</translation>
    </message>
    <message>
        <source>Least &amp;score of a similar match:</source>
        <translation>&amp;Pontuação mínima de uma correspondência semelhante:</translation>
    </message>
</context>
<context>
    <name>verdanis::TStringListModel</name>
    <message>
        <source>Original String</source>
        <translation>Texto original</translation>
    </message>
    <message>
        <source>Translated String</source>
        <translation>Tradução</translation>
    </message>
</context>
</TS>
