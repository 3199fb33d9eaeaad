<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-License-Identifier: MIT -->
<!-- Qt's own texts that Qt's Russian catalogue (qtbase_ru.qm of Qt 6.4, as Debian ships it)
     lacks, in the contexts Qt 6 looks them up in: the file dialog's types of entries, which
     Qt 6 moved to QAbstractFileIconProvider. Built into the program with lrelease and installed
     after Qt's catalogue (toolkit_translations.cpp); drop an entry once Qt's catalogue has it. -->
<TS version="2.1" language="ru_RU">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Диск</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>Ярлык</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестный</translation>
    </message>
</context>
</TS>
