<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>DictionaryWindowController</name>
    <message>
        <source>Dictionary</source>
        <translation>Словарь</translation>
    </message>
</context>
<context>
    <name>ShortcutText</name>
    <message>
        <source>Space</source>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>key%1</source>
        <extracomment>A key without a name of its own, by its number</extracomment>
        <translation>клавиша %1</translation>
    </message>
    <message>
        <source>Not set</source>
        <extracomment>No key combination has been recorded</extracomment>
        <translation>Не задано</translation>
    </message>
</context>
<context>
    <name>tessora::AutoreplaceSettingsSection</name>
    <message>
        <source>Autoreplace</source>
        <translation>Автозамена</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Type a short trigger, get the full text. Expansion happens when you finish the word (space or punctuation).</source>
        <translation>Введите короткое сокращение — получите полный текст. Замена происходит, когда слово закончено (пробел или знак препинания).</translation>
    </message>
    <message>
        <source>trigger</source>
        <translation>сокращение</translation>
    </message>
    <message>
        <source>replacement</source>
        <translation>замена</translation>
    </message>
    <message>
        <source>The replacement holds the control character %1. A replacement is typed as text, and this would be pressed as a key and change the text around it: remove it to add the rule.</source>
        <extracomment>%1 names the character and its key, such as &quot;Backspace (U+0008)&quot;</extracomment>
        <translation>В замене есть управляющий символ %1. Замена вводится как текст, а этот символ был бы нажат как клавиша и изменил бы текст вокруг: удалите его, чтобы добавить правило.</translation>
    </message>
</context>
<context>
    <name>tessora::BrandHeaderView</name>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
</context>
<context>
    <name>tessora::DictionaryEmptyState</name>
    <message>
        <source>Your dictionary is empty</source>
        <translation>Ваш словарь пуст</translation>
    </message>
    <message>
        <source>Convert a word manually and Tessora remembers it as valid. Take an auto-switch back and it pins the word instead, so it is never rewritten again.</source>
        <translation>Преобразуйте слово вручную — и Tessora запомнит его как правильное. Отмените автопереключение — и слово окажется под защитой: его больше никогда не будут исправлять.</translation>
    </message>
</context>
<context>
    <name>tessora::DictionarySettingsSection</name>
    <message>
        <source>Dictionary</source>
        <translation>Словарь</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Открыть…</translation>
    </message>
    <message>
        <source>Words you convert manually are remembered as valid; words whose auto-switch you take back are pinned so they are never rewritten.</source>
        <translation>Слова, которые вы преобразуете вручную, запоминаются как правильные; слова, автопереключение которых вы отменили, закрепляются и больше никогда не исправляются.</translation>
    </message>
    <message>
        <source>%1 learned, %2 never touched.</source>
        <translation>Выучено: %1, не трогать: %2.</translation>
    </message>
</context>
<context>
    <name>tessora::DictionaryStateButton</name>
    <message>
        <source>Learned</source>
        <translation>Выучено</translation>
    </message>
    <message>
        <source>Never touch</source>
        <translation>Не трогать</translation>
    </message>
    <message>
        <source>Treated as a valid word. Click to protect it from auto-switch.</source>
        <translation>Считается правильным словом. Нажмите, чтобы защитить его от автопереключения.</translation>
    </message>
    <message>
        <source>Auto-switch never rewrites this word. Click to unprotect.</source>
        <translation>Автопереключение никогда не исправляет это слово. Нажмите, чтобы снять защиту.</translation>
    </message>
</context>
<context>
    <name>tessora::DictionaryView</name>
    <message>
        <source>1 word</source>
        <translation>1 слово</translation>
    </message>
    <message numerus="yes">
        <source>%n words</source>
        <translation>
            <numerusform>%n слово</numerusform>
            <numerusform>%n слова</numerusform>
            <numerusform>%n слов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n protected</source>
        <translation>
            <numerusform>%1, защищено: %n</numerusform>
            <numerusform>%1, защищено: %n</numerusform>
            <numerusform>%1, защищено: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessora::ExclusionsSettingsSection</name>
    <message>
        <source>Exclusions</source>
        <translation>Исключения</translation>
    </message>
    <message>
        <source>Tessora stays completely hands-off in these apps — no auto-switching, no manual conversion.</source>
        <translation>В этих приложениях Tessora ничего не делает — ни автопереключения, ни ручного преобразования.</translation>
    </message>
    <message>
        <source>Ignored Apps</source>
        <translation>Игнорируемые приложения</translation>
    </message>
    <message>
        <source>Choose App…</source>
        <translation>Выбрать приложение…</translation>
    </message>
    <message>
        <source>Running Apps</source>
        <translation>Запущенные приложения</translation>
    </message>
    <message>
        <source>Choose an app to ignore</source>
        <translation>Выберите приложение, которое нужно игнорировать</translation>
    </message>
    <message>
        <source>Applications (*.desktop)</source>
        <translation>Приложения (*.desktop)</translation>
    </message>
    <message>
        <source>No running apps</source>
        <translation>Нет запущенных приложений</translation>
    </message>
</context>
<context>
    <name>tessora::HotkeySettingsSection</name>
    <message>
        <source>Shortcut</source>
        <translation>Сочетание клавиш</translation>
    </message>
    <message>
        <source>Note: most keyboards handle Fn themselves, so the system may never see its tap.</source>
        <translation>Примечание: большинство клавиатур обрабатывают Fn сами, поэтому система может вовсе не увидеть нажатие.</translation>
    </message>
    <message>
        <source>Note: this is also your keyboard&apos;s layout switch. Pressing it switches the layout, and Tessora leaves it to the system; choose another.</source>
        <translation>Примечание: это ещё и переключатель раскладки вашей клавиатуры. Нажатие переключает раскладку, и Tessora оставляет его системе; выберите другое сочетание.</translation>
    </message>
    <message>
        <source>Fires manual conversion of the selection or last word, and undoes the last auto-switch.</source>
        <translation>Запускает ручное преобразование выделения или последнего слова и отменяет последнее автопереключение.</translation>
    </message>
    <message>
        <source>Tap Alt</source>
        <translation>Нажатие Alt</translation>
    </message>
    <message>
        <source>Double-tap Alt</source>
        <translation>Двойное нажатие Alt</translation>
    </message>
    <message>
        <source>Tap Fn</source>
        <translation>Нажатие Fn</translation>
    </message>
    <message>
        <source>Custom shortcut</source>
        <translation>Своё сочетание</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Способ вызова</translation>
    </message>
</context>
<context>
    <name>tessora::InputMethodHintWindow</name>
    <message>
        <source>Tessora</source>
        <translation>Tessora</translation>
    </message>
    <message>
        <source>&lt;b&gt;Turn on the Fcitx 5 input method&lt;/b&gt;</source>
        <translation>&lt;b&gt;Включите метод ввода Fcitx 5&lt;/b&gt;</translation>
    </message>
    <message>
        <source>On Wayland only the input method sees what you type. Tessora works inside Fcitx 5: install the package &lt;tt&gt;tessora&lt;/tt&gt; (it brings the Fcitx 5 addon), then:</source>
        <translation>В Wayland набираемое видит только метод ввода. Tessora работает внутри Fcitx 5: установите пакет &lt;tt&gt;tessora&lt;/tt&gt; (в нём есть дополнение для Fcitx 5), затем:</translation>
    </message>
    <message>
        <source>Add &quot;Keyboard - English (US)&quot; and &quot;Keyboard - Russian&quot; to the current group in Fcitx 5's configuration, then start Tessora again.</source>
        <translation>Добавьте «Keyboard - English (US)» и «Keyboard - Russian» в текущую группу в настройках Fcitx 5 и запустите Tessora снова.</translation>
    </message>
    <message>
        <source>System Settings → Keyboard → Virtual Keyboard → choose &lt;b&gt;Fcitx 5&lt;/b&gt;.</source>
        <translation>Параметры системы → Клавиатура → Виртуальная клавиатура → выберите &lt;b&gt;Fcitx 5&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Run &lt;tt&gt;im-config -n fcitx5&lt;/tt&gt; in a terminal, then log out and in again.</source>
        <translation>Выполните &lt;tt&gt;im-config -n fcitx5&lt;/tt&gt; в терминале, затем выйдите из сеанса и войдите снова.</translation>
    </message>
    <message>
        <source>Add &lt;tt&gt;exec fcitx5 -d --replace&lt;/tt&gt; to your compositor's configuration and reload it.</source>
        <translation>Добавьте &lt;tt&gt;exec fcitx5 -d --replace&lt;/tt&gt; в настройки композитора и перезагрузите их.</translation>
    </message>
    <message>
        <source>Make Fcitx 5 your input method (&lt;tt&gt;im-config -n fcitx5&lt;/tt&gt; on Debian and Ubuntu) and start it with your session, then log out and in again.</source>
        <translation>Сделайте Fcitx 5 методом ввода (&lt;tt&gt;im-config -n fcitx5&lt;/tt&gt; в Debian и Ubuntu) и запускайте его вместе с сеансом, затем выйдите из сеанса и войдите снова.</translation>
    </message>
</context>
<context>
    <name>tessora::PermissionView</name>
    <message>
        <source>Keyboard Access Required</source>
        <translation>Нужен доступ к клавиатуре</translation>
    </message>
    <message>
        <source>Grant access to enable text conversions</source>
        <translation>Предоставьте доступ, чтобы включить преобразование текста</translation>
    </message>
    <message>
        <source>If it still fails:</source>
        <translation>Если не помогло:</translation>
    </message>
    <message>
        <source>Close the program that &lt;b&gt;holds the keyboard&lt;/b&gt; (a screen locker, a full-screen game or a remote desktop), then try again.</source>
        <translation>Закройте программу, которая &lt;b&gt;захватила клавиатуру&lt;/b&gt; (блокировщик экрана, полноэкранную игру или удалённый рабочий стол), и повторите попытку.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Нужна помощь?</translation>
    </message>
    <message>
        <source>How to Give Tessora the Keyboard</source>
        <translation>Как дать Tessora доступ к клавиатуре</translation>
    </message>
    <message>
        <source>1. Close or unlock the program that holds the keyboard
2. Make sure you are in an X11 session, not Wayland
3. Click &quot;Try Again&quot;
4. Restart the app if needed</source>
        <comment>keyboard access help steps</comment>
        <translation>1. Закройте или разблокируйте программу, которая захватила клавиатуру
2. Убедитесь, что вы работаете в сеансе X11, а не Wayland
3. Нажмите «Повторить»
4. При необходимости перезапустите приложение</translation>
    </message>
</context>
<context>
    <name>tessora::RemoveButton</name>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>tessora::SettingsForm</name>
    <message>
        <source>How it works:</source>
        <translation>Как это работает:</translation>
    </message>
    <message>
        <source>Press Alt in any app to convert selected text or last word between keyboard layouts.</source>
        <translation>Нажмите Alt в любом приложении, чтобы перевести выделенный текст или последнее слово в другую раскладку.</translation>
    </message>
    <message>
        <source>Switch Layout Automatically</source>
        <translation>Переключать раскладку автоматически</translation>
    </message>
    <message>
        <source>Fix a word the moment you finish typing it in the wrong layout, and switch the input source to match. Tap Alt right after to undo.</source>
        <translation>Исправлять слово, набранное не в той раскладке, сразу после ввода и переключать раскладку. Чтобы отменить, сразу нажмите Alt.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>Automatically start Tessora when you log in.</source>
        <translation>Автоматически запускать Tessora при входе в систему.</translation>
    </message>
    <message>
        <source>Only an installed copy of Tessora starts at login; this one runs from where it was built.</source>
        <translation>При входе в систему запускается только установленная копия Tessora; эта запущена оттуда, где была собрана.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Tessora team</source>
        <translation>Команда Tessora</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Разработчик</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Связь</translation>
    </message>
</context>
<context>
    <name>tessora::SettingsWindow</name>
    <message>
        <source>Tessora Settings</source>
        <translation>Настройки Tessora</translation>
    </message>
    <message>
        <source>Keyboard Access Granted</source>
        <translation>Доступ к клавиатуре получен</translation>
    </message>
    <message>
        <source>Only one keyboard layout is set up: there is nothing to switch to.</source>
        <translation>Настроена только одна раскладка клавиатуры: переключаться не на что.</translation>
    </message>
    <message>
        <source>Qt applications and web pages tell which of their fields take passwords only while the desktop&apos;s accessibility is on; until then Tessora may convert what is typed in them.</source>
        <translation>Приложения Qt и веб-страницы сообщают, какие их поля принимают пароли, только при включённых специальных возможностях рабочего стола; до тех пор Tessora может исправить набранное в них.</translation>
    </message>
    <message>
        <source>Turn On Accessibility</source>
        <translation>Включить специальные возможности</translation>
    </message>
    <message>
        <source>No accessibility bus runs: Tessora cannot tell password fields from others and may convert what is typed in them. Password prompts that hold the keyboard are still left alone.</source>
        <translation>Шина специальных возможностей не запущена: Tessora не отличает поля паролей от других и может преобразовать набранное в них. Запросы паролей, которые захватывают клавиатуру, по-прежнему не затрагиваются.</translation>
    </message>
</context>
<context>
    <name>tessora::ShortcutRecorderField</name>
    <message>
        <source>Press keys…</source>
        <translation>Нажмите клавиши…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>Записать сочетание</translation>
    </message>
</context>
<context>
    <name>tessora::TrayIcon</name>
    <message>
        <source>Pause Tessora</source>
        <translation>Приостановить Tessora</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Проверить обновления…</translation>
    </message>
    <message>
        <source>Quit Tessora</source>
        <translation>Выйти из Tessora</translation>
    </message>
    <message>
        <source>Tessora</source>
        <translation>Tessora</translation>
    </message>
    <message>
        <source>Tessora (inactive)</source>
        <translation>Tessora (не активна)</translation>
    </message>
    <message>
        <source>Resume Tessora</source>
        <translation>Возобновить Tessora</translation>
    </message>
</context>
<context>
    <name>tessora::TessoraUpdater</name>
    <message>
        <source>This copy doesn&apos;t self-update</source>
        <translation>Эта копия не обновляется сама</translation>
    </message>
    <message>
        <source>Development builds, build trees and copies installed by the system&apos;s package manager are excluded so a downloaded release can&apos;t overwrite them.</source>
        <translation>Сборки для разработки, копии из дерева сборки и копии, установленные менеджером пакетов системы, исключены, чтобы загруженный выпуск не мог их перезаписать.</translation>
    </message>
    <message>
        <source>Could not check for updates</source>
        <translation>Не удалось проверить обновления</translation>
    </message>
    <message>
        <source>The update feed is unreachable: %1. If the releases repository is private, its raw files are not publicly readable.</source>
        <translation>Лента обновлений недоступна: %1. Если репозиторий выпусков закрыт, его файлы недоступны для чтения.</translation>
    </message>
    <message>
        <source>Tessora is up to date</source>
        <translation>У вас последняя версия Tessora</translation>
    </message>
    <message>
        <source>Version %1 is the latest.</source>
        <translation>Версия %1 — последняя.</translation>
    </message>
</context>
<context>
    <name>tessora::ToastHUD</name>
    <message>
        <source>Learned “%1”</source>
        <translation>Выучено «%1»</translation>
    </message>
</context>
<context>
    <name>tessora::StoreFileNoticeAlert</name>
    <message>
        <source>Tessora Set a File Aside</source>
        <translation>Tessora отложила файл</translation>
    </message>
    <message>
        <source>Tessora could not read its %1 file %2, so it moved the file to %3 and goes on without it. Everything the file held is kept in the copy.</source>
        <extracomment>%1 says what the file holds (&quot;preferences&quot;), %2 is where it was, %3 where it is now</extracomment>
        <translation>Tessora не смогла прочитать файл (%1) %2, поэтому переместила его в %3 и продолжает работу без него. Всё, что было в файле, сохранено в копии.</translation>
    </message>
    <message>
        <source>Tessora&apos;s %1 file %2 held bytes that are not text; they were read as �. The file as it was is kept in %3.</source>
        <extracomment>%1 says what the file holds, %2 is where it is, %3 where its copy is</extracomment>
        <translation>В файле Tessora (%1) %2 были байты, которые не являются текстом; они прочитаны как �. Файл в прежнем виде сохранён в %3.</translation>
    </message>
    <message>
        <source>Tessora could not read its %1 file %2, nor move it aside. Until the file is mended or moved, changes to it are not saved.</source>
        <translation>Tessora не смогла ни прочитать файл (%1) %2, ни отложить его. Пока файл не исправлен или не перемещён, изменения в нём не сохраняются.</translation>
    </message>
    <message>
        <source>preferences</source>
        <extracomment>What a file holds, as a notice names it</extracomment>
        <translation>настройки</translation>
    </message>
    <message>
        <source>learned words</source>
        <translation>выученные слова</translation>
    </message>
    <message>
        <source>autoreplace rules</source>
        <translation>правила автозамены</translation>
    </message>
</context>
<context>
    <name>tessora::BackendChoice</name>
    <message>
        <source>Working inside Fcitx 5</source>
        <translation>Работает внутри Fcitx 5</translation>
    </message>
    <message>
        <source>Not watching the keys</source>
        <translation>Не следит за клавишами</translation>
    </message>
    <message>
        <source>Watching the X keyboard</source>
        <translation>Следит за клавиатурой X</translation>
    </message>
    <message>
        <source>Tessora works inside Fcitx 5, which the applications type through.</source>
        <translation>Tessora работает внутри Fcitx 5, через который печатают приложения.</translation>
    </message>
    <message>
        <source>Tessora cannot see the keys: on Wayland it works inside Fcitx 5, which does not run with Tessora&apos;s addon.</source>
        <translation>Tessora не видит клавиш: в Wayland она работает внутри Fcitx 5, а он не запущен с дополнением Tessora.</translation>
    </message>
    <message>
        <source>Tessora watches the X keyboard itself: Fcitx 5 runs with Tessora&apos;s addon, but no application types through it.</source>
        <translation>Tessora сама следит за клавиатурой X: Fcitx 5 запущен с дополнением Tessora, но ни одно приложение не печатает через него.</translation>
    </message>
    <message>
        <source>Tessora watches the X keyboard itself: no Fcitx 5 with Tessora&apos;s addon runs.</source>
        <translation>Tessora сама следит за клавиатурой X: Fcitx 5 с дополнением Tessora не запущен.</translation>
    </message>
</context>
<context>
    <name>tessora::LayoutSetupHint</name>
    <message>
        <source>Add the keyboard of your other language to Fcitx 5&apos;s input methods (&lt;tt&gt;fcitx5-configtool&lt;/tt&gt;), for example “Keyboard - Russian”.</source>
        <translation>Добавьте клавиатуру второго языка в методы ввода Fcitx 5 (&lt;tt&gt;fcitx5-configtool&lt;/tt&gt;), например «Keyboard - Russian».</translation>
    </message>
    <message>
        <source>Settings → Keyboard → Input Sources → &lt;b&gt;+&lt;/b&gt;, and add your other language.</source>
        <translation>Настройки → Клавиатура → Источники ввода → &lt;b&gt;+&lt;/b&gt;, и добавьте второй язык.</translation>
    </message>
    <message>
        <source>System Settings → Keyboard → Layouts: turn on “Configure layouts” and add your other language.</source>
        <translation>Параметры системы → Клавиатура → Раскладки: включите «Настроить раскладки» и добавьте второй язык.</translation>
    </message>
    <message>
        <source>Settings → Keyboard → Layout: turn off “Use system defaults” and add your other language.</source>
        <translation>Настройки → Клавиатура → Раскладка: выключите «Использовать системные настройки» и добавьте второй язык.</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyboard settings → Layouts → &lt;b&gt;+&lt;/b&gt;, and add your other language.</source>
        <translation>Настройки клавиатуры рабочего стола → Раскладки → &lt;b&gt;+&lt;/b&gt;, и добавьте второй язык.</translation>
    </message>
    <message>
        <source>Add it to your session&apos;s start-up, for example &lt;tt&gt;setxkbmap -layout us,ru -option grp:alt_shift_toggle&lt;/tt&gt;, or set &lt;tt&gt;XKBLAYOUT=&quot;us,ru&quot;&lt;/tt&gt; in &lt;tt&gt;/etc/default/keyboard&lt;/tt&gt;.</source>
        <translation>Добавьте её при запуске сеанса, например &lt;tt&gt;setxkbmap -layout us,ru -option grp:alt_shift_toggle&lt;/tt&gt;, или задайте &lt;tt&gt;XKBLAYOUT=&quot;us,ru&quot;&lt;/tt&gt; в &lt;tt&gt;/etc/default/keyboard&lt;/tt&gt;.</translation>
    </message>
</context>
<context>
    <name>tessora::SettingsRuleRow</name>
    <message>
        <source>This rule never fires: its replacement holds the control character %1, which would be pressed as a key. Remove the rule and add it again without it.</source>
        <extracomment>%1 names the character and its key, such as &quot;Backspace (U+0008)&quot;</extracomment>
        <translation>Это правило не срабатывает: в замене есть управляющий символ %1, который был бы нажат как клавиша. Удалите правило и добавьте его снова без этого символа.</translation>
    </message>
</context>
</TS>
