<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>verdanis::TLanguageSwitch</name>
    <message>
        <source>System</source>
        <comment>the language choice that follows the system&apos;s language</comment>
        <translation>跟随系统</translation>
    </message>
</context>
</TS>
