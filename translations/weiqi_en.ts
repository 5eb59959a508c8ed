<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Autosave</name>
    <message>
        <source>文件无法读取</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>不是自动保存的对局</source>
        <translation>it is not an autosaved game</translation>
    </message>
    <message>
        <source>文件不完整</source>
        <translation>the file is incomplete</translation>
    </message>
    <message>
        <source>文件已损坏</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>其中的棋谱已损坏</source>
        <translation>the record in it is damaged</translation>
    </message>
    <message>
        <source>其中的棋谱与记录不符</source>
        <translation>the record in it does not match what was saved</translation>
    </message>
    <message>
        <source>重下的棋局与记录不符</source>
        <translation>the game played again does not match what was saved</translation>
    </message>
    <message>
        <source>没有状态文件夹</source>
        <translation>no state folder</translation>
    </message>
    <message>
        <source>文件夹不属于你</source>
        <translation>the folder belongs to another user</translation>
    </message>
</context>
<context>
    <name>Book</name>
    <message>
        <source>%1 对 %2</source>
        <translation>%1 vs %2</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白方</source>
        <translation>White</translation>
    </message>
    <message>
        <source>棋谱</source>
        <translation>record</translation>
    </message>
    <message>
        <source>黑方：%1</source>
        <translation>Black: %1</translation>
    </message>
    <message>
        <source>白方：%1</source>
        <translation>White: %1</translation>
    </message>
    <message>
        <source>贴目：%1</source>
        <translation>Komi: %1</translation>
    </message>
    <message>
        <source>结果：%1</source>
        <translation>Result: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 停一手</source>
        <translation>%1 pass</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <source>劫：%1</source>
        <translation>ko: %1</translation>
    </message>
    <message>
        <source>和棋</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>无胜负</source>
        <translation>No result</translation>
    </message>
    <message>
        <source>结果不明</source>
        <translation>Result unknown</translation>
    </message>
    <message>
        <source>黑胜</source>
        <translation>Black wins</translation>
    </message>
    <message>
        <source>白胜</source>
        <translation>White wins</translation>
    </message>
    <message>
        <source>黑中盘胜</source>
        <translation>Black wins by resignation</translation>
    </message>
    <message>
        <source>白中盘胜</source>
        <translation>White wins by resignation</translation>
    </message>
    <message>
        <source>黑超时胜</source>
        <translation>Black wins on time</translation>
    </message>
    <message>
        <source>白超时胜</source>
        <translation>White wins on time</translation>
    </message>
    <message>
        <source>黑判胜</source>
        <translation>Black wins by forfeit</translation>
    </message>
    <message>
        <source>白判胜</source>
        <translation>White wins by forfeit</translation>
    </message>
    <message>
        <source>黑胜 %1 目</source>
        <translation>Black wins by %1 points</translation>
    </message>
    <message>
        <source>白胜 %1 目</source>
        <translation>White wins by %1 points</translation>
    </message>
    <message>
        <source>第 %1 谱</source>
        <translation>Figure %1</translation>
    </message>
    <message>
        <source>第 %1 谱（%2）</source>
        <translation>Figure %1 (%2)</translation>
    </message>
    <message>
        <source>第 %1 谱（%2–%3）</source>
        <translation>Figure %1 (%2–%3)</translation>
    </message>
</context>
<context>
    <name>Clock</name>
    <message>
        <source>超时</source>
        <translation>Out of time</translation>
    </message>
    <message>
        <source>读秒 %1/%2 · %3</source>
        <translation>Byo-yomi %1/%2 · %3</translation>
    </message>
    <message>
        <source>加时 %1/%2 · %3</source>
        <translation>Overtime %1/%2 · %3</translation>
    </message>
</context>
<context>
    <name>Count</name>
    <message>
        <source>黑子：%1个<byte value="xd"/>
白子：%2个</source>
        <translation>Black: %1 stones<byte value="xd"/>
White: %2 stones</translation>
    </message>
    <message>
        <source>黑子：%1目<byte value="xd"/>
白子：%2目</source>
        <translation>Black: %1 points<byte value="xd"/>
White: %2 points</translation>
    </message>
    <message>
        <source>数子?</source>
        <translation>Count by stones? (No: by points)</translation>
    </message>
    <message>
        <source>数子数目</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>数子</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>中国规则（数子）</source>
        <translation>Chinese rules (area)</translation>
    </message>
    <message>
        <source>日本规则（数目）</source>
        <translation>Japanese rules (territory)</translation>
    </message>
    <message>
        <source>规则未定</source>
        <translation>rules not known</translation>
    </message>
    <message>
        <source>本局按%1计算。<byte value="xd"/>
按此规则数子数目吗？选“否”按%2计算。</source>
        <translation>This game is counted by %1.<byte value="xd"/>
Count by these rules? No counts by %2.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
黑方：%2目<byte value="xd"/>
白方：%3目</source>
        <translation>%1<byte value="xd"/>
Black: %2 points<byte value="xd"/>
White: %3 points</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
黑方：%2子<byte value="xd"/>
白方：%3子</source>
        <translation>%1<byte value="xd"/>
Black: %2 stones<byte value="xd"/>
White: %3 stones</translation>
    </message>
    <message>
        <source>双活的棋块：%1，单官：%2</source>
        <translation>Groups in seki: %1, dame: %2</translation>
    </message>
</context>
<context>
    <name>EditTools</name>
    <message>
        <source>摆黑子</source>
        <translation>Add black stones</translation>
    </message>
    <message>
        <source>黑</source>
        <translation>B</translation>
    </message>
    <message>
        <source>摆白子</source>
        <translation>Add white stones</translation>
    </message>
    <message>
        <source>白</source>
        <translation>W</translation>
    </message>
    <message>
        <source>拿掉棋子</source>
        <translation>Remove stones</translation>
    </message>
    <message>
        <source>删</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>三角</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>圆圈</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>叉</source>
        <translation>Cross</translation>
    </message>
    <message>
        <source>字母</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>好棋</source>
        <translation>Good move</translation>
    </message>
    <message>
        <source>好</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>恶手</source>
        <translation>Bad move</translation>
    </message>
    <message>
        <source>恶</source>
        <translation>Bad</translation>
    </message>
    <message>
        <source>有趣的一手</source>
        <translation>Interesting move</translation>
    </message>
    <message>
        <source>趣</source>
        <translation>Int</translation>
    </message>
    <message>
        <source>疑问手</source>
        <translation>Doubtful move</translation>
    </message>
    <message>
        <source>疑</source>
        <translation>Dbt</translation>
    </message>
    <message>
        <source>黑棋好</source>
        <translation>Good for Black</translation>
    </message>
    <message>
        <source>黑好</source>
        <translation>+B</translation>
    </message>
    <message>
        <source>白棋好</source>
        <translation>Good for White</translation>
    </message>
    <message>
        <source>白好</source>
        <translation>+W</translation>
    </message>
    <message>
        <source>均势</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>形势不明</source>
        <translation>Unclear</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Unclear</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>复制变化</source>
        <translation>Copy variation</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴变化</source>
        <translation>Paste variation</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>编辑棋谱：摆子、标记和注解（Ctrl+E）</source>
        <translation>Edit the record: stones, marks and annotations (Ctrl+E)</translation>
    </message>
    <message>
        <source>撤销上一个编辑（Ctrl+Z）</source>
        <translation>Undo the last edit (Ctrl+Z)</translation>
    </message>
    <message>
        <source>重做撤销的编辑（Ctrl+Shift+Z）</source>
        <translation>Redo the edit undone (Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>复制这一手和它后面的全部变化</source>
        <translation>Copy this move and all variations after it</translation>
    </message>
    <message>
        <source>把复制的变化接在这里</source>
        <translation>Paste the copied variation here</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>计算机引擎没有回答</source>
        <translation>The engine did not answer</translation>
    </message>
    <message>
        <source>计算机引擎的命令是空的</source>
        <translation>The engine command is empty</translation>
    </message>
    <message>
        <source>程序正在退出</source>
        <translation>The program is closing</translation>
    </message>
    <message>
        <source>计算机引擎“%1”不是可执行文件</source>
        <translation>The engine &quot;%1&quot; is not an executable file</translation>
    </message>
    <message>
        <source>找不到计算机引擎“%1”</source>
        <translation>Cannot find the engine &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无法启动计算机引擎“%1”：%2</source>
        <translation>Cannot start the engine &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>计算机引擎意外结束</source>
        <translation>The engine ended unexpectedly</translation>
    </message>
    <message>
        <source>计算机引擎退出了，退出状态 %1</source>
        <translation>The engine exited with status %1</translation>
    </message>
    <message>
        <source>计算机引擎被信号 %1 终止</source>
        <translation>The engine was ended by signal %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>计算机引擎对“%1”的回答不是 GTP 回答：%2</source>
        <translation>The engine&apos;s answer to &quot;%1&quot; is no GTP answer: %2</translation>
    </message>
    <message>
        <source>计算机引擎没有在限定时间内回答“%1”</source>
        <translation>The engine did not answer &quot;%1&quot; in time</translation>
    </message>
    <message>
        <source>计算机引擎的回答太长</source>
        <translation>The engine&apos;s answer is too long</translation>
    </message>
    <message>
        <source>计算机引擎没有运行</source>
        <translation>The engine is not running</translation>
    </message>
    <message>
        <source>计算机引擎拒绝了“%1”</source>
        <translation>The engine refused &quot;%1&quot;</translation>
    </message>
    <message>
        <source>计算机引擎拒绝了“%1”：%2</source>
        <translation>The engine refused &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>计算机引擎对“%1”的回答“%2”不是着法</source>
        <translation>The engine&apos;s answer &quot;%2&quot; to &quot;%1&quot; is no move</translation>
    </message>
    <message>
        <source>棋盘数据有误</source>
        <translation>The board data is wrong</translation>
    </message>
    <message>
        <source>设置文件 [engine] 段的 command 有不成对的引号：%1</source>
        <translation>The command in the [engine] section of the settings file has an unmatched quote: %1</translation>
    </message>
    <message>
        <source>%1；%2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>（限时 %1 秒，见设置文件 [engine] 段的 timeout）</source>
        <translation> (limit %1 seconds, see timeout in the [engine] section of the settings file)</translation>
    </message>
    <message>
        <source>设置文件 [engine] 段的 timeout=%1 太短（至少 0.1 秒），已按 %2 秒</source>
        <translation>timeout=%1 in the [engine] section of the settings file is too short (at least 0.1 seconds); %2 seconds are used</translation>
    </message>
    <message>
        <source>设置文件“%1”不是普通文件，已按默认设置</source>
        <translation>The settings file &quot;%1&quot; is not a regular file; the default settings are used</translation>
    </message>
    <message>
        <source>设置文件“%1”超过 64 KiB，已按默认设置</source>
        <translation>The settings file &quot;%1&quot; is larger than 64 KiB; the default settings are used</translation>
    </message>
    <message>
        <source>调用参数有误</source>
        <translation>The call&apos;s arguments are wrong</translation>
    </message>
    <message>
        <source>引擎库内部出错：%1</source>
        <translation>Internal error in the engine library: %1</translation>
    </message>
    <message>
        <source>引擎库内部出错</source>
        <translation>Internal error in the engine library</translation>
    </message>
    <message>
        <source>计算机引擎已停止</source>
        <translation>The engine was stopped</translation>
    </message>
    <message>
        <source>不在棋盘上</source>
        <translation>it is not on the board</translation>
    </message>
    <message>
        <source>那里已有棋子</source>
        <translation>there is a stone there</translation>
    </message>
    <message>
        <source>那里是刚被提的劫，不能马上提回</source>
        <translation>it retakes a ko that was just taken</translation>
    </message>
    <message>
        <source>那里没有气，是自杀</source>
        <translation>it has no liberty there: suicide</translation>
    </message>
    <message>
        <source>计算机引擎对“%1”的回答“%2”不能下：%3</source>
        <translation>The engine&apos;s answer &quot;%2&quot; to &quot;%1&quot; cannot be played: %3</translation>
    </message>
    <message>
        <source>“%1”不是棋盘上的点</source>
        <translation>&quot;%1&quot; is no point of the board</translation>
    </message>
    <message>
        <source>%1 已有棋子</source>
        <translation>%1 is taken twice</translation>
    </message>
    <message>
        <source>不是 %1 个让子的位置</source>
        <translation>no places for %1 handicap stones</translation>
    </message>
    <message>
        <source>计算机引擎对“%1”的回答“%2”有误：%3</source>
        <translation>The engine&apos;s answer &quot;%2&quot; to &quot;%1&quot; is wrong: %3</translation>
    </message>
    <message>
        <source>棋局数据有误</source>
        <translation>The game data is wrong</translation>
    </message>
    <message>
        <source>计算机引擎对“%1”的回答不是着法和分值：%2</source>
        <translation>The engine&apos;s answer to &quot;%1&quot; is no list of moves and values: %2</translation>
    </message>
    <message>
        <source>计算机引擎对“all_move_values”的回答不是着法和分值</source>
        <translation>The engine&apos;s answer to &quot;all_move_values&quot; is no list of moves and values</translation>
    </message>
    <message>
        <source>计算机引擎对“estimate_score”的回答不是形势估计：%1</source>
        <translation>The engine&apos;s answer to &quot;estimate_score&quot; is no score estimate: %1</translation>
    </message>
    <message>
        <source>计算机引擎对“dragon_status”的回答不是棋块的状况</source>
        <translation>The engine&apos;s answer to &quot;dragon_status&quot; is no status of groups</translation>
    </message>
    <message>
        <source>计算机引擎对“%1”的回答不是棋子的位置</source>
        <translation>The engine&apos;s answer to &quot;%1&quot; is no list of stones</translation>
    </message>
    <message>
        <source>没有找到 GNU Go</source>
        <translation>GNU Go was not found</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>计算机引擎不会分析（它没有 kata-analyze 或 lz-analyze 命令）</source>
        <translation>The engine cannot analyse (it has no kata-analyze or lz-analyze command)</translation>
    </message>
    <message>
        <source>计算机引擎对“%1”没有给出分析</source>
        <translation>The engine gave no analysis for &quot;%1&quot;</translation>
    </message>
    <message>
        <source>计算机引擎对“%1”的回答不是棋盘上的点：%2</source>
        <translation>The engine&apos;s answer to &quot;%1&quot; is not a list of points: %2</translation>
    </message>
    <message>
        <source>引擎命令有不成对的引号：%1</source>
        <translation>The engine command has an unmatched quote: %1</translation>
    </message>
    <message>
        <source>（限时 %1 秒）</source>
        <translation> (limit %1 seconds)</translation>
    </message>
    <message>
        <source>%1；引擎命令：%2</source>
        <translation>%1; engine command: %2</translation>
    </message>
    <message>
        <source>设置文件的 [engines] 段没有名为“%1”的引擎（一个也没有）</source>
        <translation>The [engines] section of the settings file has no engine called &quot;%1&quot; (it has none)</translation>
    </message>
    <message>
        <source>设置文件的 [engines] 段没有名为“%1”的引擎（有：%2）</source>
        <translation>The [engines] section of the settings file has no engine called &quot;%1&quot; (it has: %2)</translation>
    </message>
    <message>
        <source>没有 GTP 引擎：计算机用内置的小引擎下棋</source>
        <translation>No GTP engine: the computer plays with the small built-in engine</translation>
    </message>
</context>
<context>
    <name>Engines</name>
    <message>
        <source>设置文件 [engines] 段第 %1 行没有引擎的名字，已略过</source>
        <translation>Line %1 of the [engines] section of the settings file names no engine; passed over</translation>
    </message>
    <message>
        <source>设置文件 [engines] 段第 %1 行的引擎“%2”没有命令，已略过</source>
        <translation>The engine &quot;%2&quot; on line %1 of the [engines] section of the settings file has no command; passed over</translation>
    </message>
    <message>
        <source>设置文件 [engines] 段第 %1 行的引擎名“%2”前面已有，已略过</source>
        <translation>The engine name &quot;%2&quot; on line %1 of the [engines] section of the settings file was listed before; passed over</translation>
    </message>
    <message>
        <source>引擎需要一个名字</source>
        <translation>An engine needs a name</translation>
    </message>
    <message>
        <source>引擎名“%1”不能含“=”，也不能以“[”“;”“#”开头</source>
        <translation>The engine name &quot;%1&quot; may not hold &quot;=&quot; nor start with &quot;[&quot;, &quot;;&quot; or &quot;#&quot;</translation>
    </message>
    <message>
        <source>引擎“%1”需要命令</source>
        <translation>The engine &quot;%1&quot; needs a command</translation>
    </message>
    <message>
        <source>引擎的命令只能有一行</source>
        <translation>An engine command is one line</translation>
    </message>
    <message>
        <source>已有名为“%1”的引擎</source>
        <translation>There is an engine called &quot;%1&quot; already</translation>
    </message>
</context>
<context>
    <name>FileAccess</name>
    <message>
        <source>磁盘空间不足</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>超出磁盘配额</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>路径中有一段不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>输入输出错误</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>符号链接太多层</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>是文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>是命名管道</source>
        <translation>it is a named pipe</translation>
    </message>
    <message>
        <source>是设备</source>
        <translation>it is a device</translation>
    </message>
    <message>
        <source>是套接字</source>
        <translation>it is a socket</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation type="vanished">%1 (%2)</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>cannot open: %1</translation>
    </message>
    <message>
        <source>%1，不是棋谱文件</source>
        <translation>%1, not a record file</translation>
    </message>
    <message>
        <source>读取失败：%1</source>
        <translation>read failed: %1</translation>
    </message>
    <message>
        <source>%1，不能用棋谱替换</source>
        <translation>%1; a record cannot replace it</translation>
    </message>
</context>
<context>
    <name>ForeignRecord</name>
    <message>
        <source>%1 棋谱有误：%2（第 %3 行）</source>
        <translation>The %1 record is faulty: %2 (line %3)</translation>
    </message>
    <message>
        <source>“\GE”之前没有“\GS”</source>
        <translation>“\GE” without “\GS” before it</translation>
    </message>
    <message>
        <source>让子数不是 0 到 9</source>
        <translation>the handicap is not 0 to 9</translation>
    </message>
    <message>
        <source>着手缺少序号</source>
        <translation>the move has no number</translation>
    </message>
    <message>
        <source>这一手的序号应是 %1，不是 %2</source>
        <translation>this move should be number %1, not %2</translation>
    </message>
    <message>
        <source>棋谱超过 %1 手</source>
        <translation>the record has more than %1 moves</translation>
    </message>
    <message>
        <source>着手的颜色应是 1（黑）或 2（白）</source>
        <translation>a move&apos;s colour should be 1 (Black) or 2 (White)</translation>
    </message>
    <message>
        <source>着手不在 19 路棋盘上</source>
        <translation type="vanished">the move is not on the 19 × 19 board</translation>
    </message>
    <message>
        <source>找不到棋局“\GS”</source>
        <translation>no game “\GS” found</translation>
    </message>
    <message>
        <source>文件在棋局结束的“\GE”之前就完了</source>
        <translation>the file ends before the game&apos;s closing “\GE”</translation>
    </message>
    <message>
        <source>文件在对局信息之前就完了</source>
        <translation>the file ends within the game information</translation>
    </message>
    <message>
        <source>棋盘大小不是数</source>
        <translation>the board size is not a number</translation>
    </message>
    <message>
        <source>手数不是数</source>
        <translation>the number of moves is not a number</translation>
    </message>
    <message>
        <source>棋谱说有 %1 手，这里还有着手</source>
        <translation type="vanished">the record says it has %1 moves, and here is another</translation>
    </message>
    <message>
        <source>着手应是“PM”、序号、B 或 W 和两个坐标字母</source>
        <translation>a move should be “PM”, its number, B or W and two coordinate letters</translation>
    </message>
    <message>
        <source>棋谱说有 %1 手，只有 %2 手</source>
        <translation type="vanished">the record says it has %1 moves, it has only %2</translation>
    </message>
    <message>
        <source>着手不在 %1 路棋盘上</source>
        <translation>the move is not on the %1 × %1 board</translation>
    </message>
    <message numerus="yes">
        <source>棋谱说有 %n 手，这里还有着手</source>
        <translation>
            <numerusform>the record says it has %n move, and here is another</numerusform>
            <numerusform>the record says it has %n moves, and here is another</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>棋谱说有 %n 手，只有 %1 手</source>
        <translation>
            <numerusform>the record says it has %n move, it has only %1</numerusform>
            <numerusform>the record says it has %n moves, it has only %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GameEnd</name>
    <message>
        <source>黑中盘胜</source>
        <translation>Black wins by resignation</translation>
    </message>
    <message>
        <source>白中盘胜</source>
        <translation>White wins by resignation</translation>
    </message>
    <message>
        <source>和棋</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>黑胜 %1 子</source>
        <translation>Black wins by %1 stones</translation>
    </message>
    <message>
        <source>白胜 %1 子</source>
        <translation>White wins by %1 stones</translation>
    </message>
    <message>
        <source>黑胜 %1 目</source>
        <translation>Black wins by %1 points</translation>
    </message>
    <message>
        <source>白胜 %1 目</source>
        <translation>White wins by %1 points</translation>
    </message>
    <message>
        <source>%1（贴 %2 目）</source>
        <translation>%1 (komi %2)</translation>
    </message>
    <message>
        <source>对局结束：%1</source>
        <translation>Game over: %1</translation>
    </message>
    <message>
        <source>数子结果：%1</source>
        <translation>Count result: %1</translation>
    </message>
    <message>
        <source>双方停一手，对局结束</source>
        <translation>Both passed: the game is over</translation>
    </message>
    <message>
        <source>白棋停一手，轮到：黑棋</source>
        <translation>White passed, Black to play</translation>
    </message>
    <message>
        <source>黑棋停一手，轮到：白棋</source>
        <translation>Black passed, White to play</translation>
    </message>
    <message>
        <source>轮到：黑棋</source>
        <translation>Black to play</translation>
    </message>
    <message>
        <source>轮到：白棋</source>
        <translation>White to play</translation>
    </message>
    <message>
        <source>白棋超时，黑胜</source>
        <translation>White ran out of time: Black wins</translation>
    </message>
    <message>
        <source>黑棋超时，白胜</source>
        <translation>Black ran out of time: White wins</translation>
    </message>
</context>
<context>
    <name>GameInfoDialog</name>
    <message>
        <source>黑方：</source>
        <translation>Black: </translation>
    </message>
    <message>
        <source>黑方段位：</source>
        <translation>Black&apos;s rank: </translation>
    </message>
    <message>
        <source>白方：</source>
        <translation>White: </translation>
    </message>
    <message>
        <source>白方段位：</source>
        <translation>White&apos;s rank: </translation>
    </message>
    <message>
        <source>贴目：</source>
        <translation>Komi: </translation>
    </message>
    <message>
        <source>结果：</source>
        <translation>Result: </translation>
    </message>
    <message>
        <source>日期：</source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>赛事：</source>
        <translation>Event: </translation>
    </message>
    <message>
        <source>轮次：</source>
        <translation>Round: </translation>
    </message>
    <message>
        <source>地点：</source>
        <translation>Place: </translation>
    </message>
    <message>
        <source>棋局：</source>
        <translation>Game: </translation>
    </message>
    <message>
        <source>规则：</source>
        <translation>Rules: </translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Source: </translation>
    </message>
</context>
<context>
    <name>Navigation</name>
    <message>
        <source>围棋</source>
        <translation>Weiqi</translation>
    </message>
</context>
<context>
    <name>QtPlatform</name>
    <message>
        <source>围棋</source>
        <translation>Weiqi</translation>
    </message>
    <message>
        <source>这些对局没有保存，要恢复哪一局？</source>
        <translation>These games were not saved. Which one should be restored?</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>全部删除</source>
        <translation>Remove all</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>开局局面的值只能是 0、1 或 2</source>
        <translation>a value of the starting position can only be 0, 1 or 2</translation>
    </message>
    <message>
        <source>着手的列和行必须在 1 到 19 之间</source>
        <translation>the column and row of a move must be between 1 and 19</translation>
    </message>
    <message>
        <source>着手超过 32767 步</source>
        <translation>more than 32767 moves</translation>
    </message>
    <message>
        <source>文件太大，不是棋谱文件</source>
        <translation>the file is too large to be a game record</translation>
    </message>
    <message>
        <source>缺少数值</source>
        <translation>a value is missing</translation>
    </message>
    <message>
        <source>数值不是 -32768 到 32767 之间的整数</source>
        <translation>a value is not a whole number between -32768 and 32767</translation>
    </message>
    <message>
        <source>文件在开局局面、引擎数值和先手读完之前就结束了</source>
        <translation type="vanished">the file ends before the starting position, the engine values and the first player have all been read</translation>
    </message>
    <message>
        <source>最后一步只有列，缺少行</source>
        <translation>the last move has a column but no row</translation>
    </message>
    <message>
        <source>文件在这里结束了，缺少开局局面第 %1 列（19 个以逗号分隔的 0、1 或 2）</source>
        <translation>the file ends here; column %1 of the starting position is missing (19 values 0, 1 or 2 separated by commas)</translation>
    </message>
    <message>
        <source>文件在这里结束了，缺少两个引擎数值（如“0,0”）</source>
        <translation>the file ends here; the two engine values are missing (such as &quot;0,0&quot;)</translation>
    </message>
    <message>
        <source>文件在这里结束了，缺少先手（1 黑先，2 白先）</source>
        <translation>the file ends here; the first player is missing (1 Black first, 2 White first)</translation>
    </message>
    <message>
        <source>停一手写作 0,0</source>
        <translation>a pass is written 0,0</translation>
    </message>
</context>
<context>
    <name>RecordPanel</name>
    <message>
        <source>黑方：</source>
        <translation>Black: </translation>
    </message>
    <message>
        <source>白方：</source>
        <translation>White: </translation>
    </message>
    <message>
        <source>贴目：</source>
        <translation>Komi: </translation>
    </message>
    <message>
        <source>让子：</source>
        <translation>Handicap: </translation>
    </message>
    <message>
        <source>结果：</source>
        <translation>Result: </translation>
    </message>
    <message>
        <source>日期：</source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>赛事：</source>
        <translation>Event: </translation>
    </message>
    <message>
        <source>地点：</source>
        <translation>Place: </translation>
    </message>
    <message>
        <source>棋局：</source>
        <translation>Game: </translation>
    </message>
    <message>
        <source>规则：</source>
        <translation>Rules: </translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Source: </translation>
    </message>
    <message>
        <source>停一手</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>…（注释太长，只显示开头）</source>
        <translation>… (the comment is too long: only its beginning is shown)</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>没有结果</source>
        <translation>No result</translation>
    </message>
    <message>
        <source>GNU Go 更喜欢 %1（+%2）</source>
        <translation>GNU Go prefers %1 (+%2)</translation>
    </message>
    <message>
        <source>停一手</source>
        <translation>pass</translation>
    </message>
    <message>
        <source>更好的是 %1（胜率少 %2%，少 %3 目）</source>
        <translation>Better: %1 (win rate %2% lower, %3 points less)</translation>
    </message>
    <message>
        <source>更好的是 %1（胜率少 %2%）</source>
        <translation>Better: %1 (win rate %2% lower)</translation>
    </message>
    <message>
        <source>黑</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>黑好</source>
        <translation>Black better</translation>
    </message>
    <message>
        <source>白好</source>
        <translation>White better</translation>
    </message>
    <message>
        <source>复盘 %1 手：失着 黑 %2 个，白 %3 个</source>
        <translation type="vanished">%1 moves reviewed: mistakes Black %2, White %3</translation>
    </message>
    <message>
        <source>复盘 %1 手：失着 黑 %2 个，白 %3 个（损失为胜率的百分点）</source>
        <translation type="vanished">%1 moves reviewed: mistakes Black %2, White %3 (losses in points of win rate)</translation>
    </message>
    <message>
        <source>；%1 个局面没有结果</source>
        <translation type="vanished">; %1 positions without a result</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>实战</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>更好</source>
        <translation>Better</translation>
    </message>
    <message>
        <source>损失</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>更好的下法</source>
        <translation>Better line</translation>
    </message>
    <message>
        <source>没有失着</source>
        <translation>No mistakes</translation>
    </message>
    <message>
        <source>A（%1）</source>
        <translation>A (%1)</translation>
    </message>
    <message>
        <source>第 %1 手 %2 %3，更好 1（%4），损失 %5</source>
        <translation>Move %1, %2 %3, better 1 (%4), loss %5</translation>
    </message>
    <message>
        <source>失着</source>
        <translation>Mistakes</translation>
    </message>
    <message>
        <source>复盘已取消</source>
        <translation>The review was cancelled</translation>
    </message>
    <message>
        <source>计算机引擎没有给出着法</source>
        <translation>The engine gave no moves</translation>
    </message>
    <message numerus="yes">
        <source>复盘 %n 手：失着 黑 %1 个，白 %2 个</source>
        <translation>
            <numerusform>%n move reviewed: mistakes Black %1, White %2</numerusform>
            <numerusform>%n moves reviewed: mistakes Black %1, White %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>复盘 %n 手：失着 黑 %1 个，白 %2 个（损失为胜率的百分点）</source>
        <translation>
            <numerusform>%n move reviewed: mistakes Black %1, White %2 (losses in points of win rate)</numerusform>
            <numerusform>%n moves reviewed: mistakes Black %1, White %2 (losses in points of win rate)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>；%n 个局面没有结果</source>
        <translation>
            <numerusform>; %n position without a result</numerusform>
            <numerusform>; %n positions without a result</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>设置文件“%1”不是普通文件，已按默认设置</source>
        <translation>The settings file &quot;%1&quot; is not a regular file; the default settings are used</translation>
    </message>
    <message>
        <source>设置文件“%1”超过 64 KiB，已按默认设置</source>
        <translation>The settings file &quot;%1&quot; is larger than 64 KiB; the default settings are used</translation>
    </message>
    <message>
        <source>设置文件“%1”无法读取（%2），已按默认设置</source>
        <translation>The settings file &quot;%1&quot; cannot be read (%2); the default settings are used</translation>
    </message>
</context>
<context>
    <name>Sgf</name>
    <message>
        <source>共有 %1 手未载入。</source>
        <translation>%1 move(s) were left out.</translation>
    </message>
    <message>
        <source>只载入了前 %1 手，</source>
        <translation>only the first %1 move(s) were loaded; </translation>
    </message>
    <message>
        <source>%1（字节偏移 %2）</source>
        <translation type="vanished">%1 (at byte %2)</translation>
    </message>
    <message>
        <source>SGF 格式有误：%1</source>
        <translation>SGF format error: %1</translation>
    </message>
    <message>
        <source>%1 的点“%2”不在 19 路棋盘上</source>
        <translation type="vanished">the point &quot;%2&quot; of %1 is not on a 19×19 board</translation>
    </message>
    <message>
        <source>一个节点里有两手棋</source>
        <translation>two moves in one node</translation>
    </message>
    <message>
        <source>%1 只能有一个值</source>
        <translation>%1 can only have one value</translation>
    </message>
    <message>
        <source>不能装入：这不是围棋棋谱（GM[%1]）</source>
        <translation>cannot load: this is not a record of Go (GM[%1])</translation>
    </message>
    <message>
        <source>不能装入：本程序只有 19 路棋盘，这个棋谱是 %1 路</source>
        <translation type="vanished">cannot load: this program has only the 19×19 board, this record is %1</translation>
    </message>
    <message>
        <source>第 %1 手之后又摆了子（AB/AW/AE），本程序的棋谱只在开局摆子：</source>
        <translation>stones are set up (AB/AW/AE) after move %1; this program sets up stones only at the start: </translation>
    </message>
    <message>
        <source>PL 的值应是 B 或 W，不是“%1”</source>
        <translation>the value of PL should be B or W, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>着手“%1”不在 19 路棋盘上</source>
        <translation type="vanished">the move &quot;%1&quot; is not on a 19×19 board</translation>
    </message>
    <message>
        <source>第 %1 手是停一手，本程序的棋盘不能停着：</source>
        <translation type="vanished">move %1 is a pass; this program&apos;s board cannot pass: </translation>
    </message>
    <message>
        <source>第 1 手是黑棋，而 PL 说先走的是另一方：</source>
        <translation>move 1 is Black&apos;s, but PL says the other side moves first: </translation>
    </message>
    <message>
        <source>第 1 手是白棋，而 PL 说先走的是另一方：</source>
        <translation>move 1 is White&apos;s, but PL says the other side moves first: </translation>
    </message>
    <message>
        <source>第 %1 手与上一手同是黑棋，本程序的棋盘黑白交替：</source>
        <translation>move %1 is Black&apos;s like the move before; on this program&apos;s board Black and White alternate: </translation>
    </message>
    <message>
        <source>第 %1 手与上一手同是白棋，本程序的棋盘黑白交替：</source>
        <translation>move %1 is White&apos;s like the move before; on this program&apos;s board Black and White alternate: </translation>
    </message>
    <message>
        <source>棋谱超过 %1 手：</source>
        <translation>the record has more than %1 moves: </translation>
    </message>
    <message>
        <source>找不到棋局的开头“(”</source>
        <translation>the start of the game &quot;(&quot; is missing</translation>
    </message>
    <message>
        <source>文件在棋局结束的“)”之前就完了</source>
        <translation>the file ends before the closing &quot;)&quot; of the game</translation>
    </message>
    <message>
        <source>“(”之后应是节点的“;”</source>
        <translation>&quot;(&quot; should be followed by the &quot;;&quot; of a node</translation>
    </message>
    <message>
        <source>变化之后不能再有节点</source>
        <translation type="vanished">no node may follow a variation</translation>
    </message>
    <message>
        <source>意外的字符“%1”</source>
        <translation>unexpected character &quot;%1&quot;</translation>
    </message>
    <message>
        <source>属性“%1”后面缺少值“[”</source>
        <translation>the property &quot;%1&quot; lacks its value &quot;[&quot;</translation>
    </message>
    <message>
        <source>属性值没有结束的“]”</source>
        <translation>a property value has no closing &quot;]&quot;</translation>
    </message>
    <message>
        <source>文件超过 1 MiB，不是本程序能装入的棋谱</source>
        <translation type="vanished">the file is larger than 1 MiB, not a record this program can load</translation>
    </message>
    <message>
        <source>%1（第 %2 行第 %3 列）</source>
        <translation>%1 (line %2, column %3)</translation>
    </message>
    <message>
        <source>文件超过 %1 MiB，不是本程序能装入的棋谱</source>
        <translation>the file is larger than %1 MiB, not a record this program can load</translation>
    </message>
    <message>
        <source>第 %1 局：%2</source>
        <translation>Game %1: %2</translation>
    </message>
    <message>
        <source>%1 对 %2</source>
        <translation>%1 vs %2</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>不能装入：本程序的棋盘是 %1 到 %2 路，这个棋谱是 %3 路</source>
        <translation>cannot load: this program&apos;s boards have %1 to %2 lines, this record&apos;s has %3</translation>
    </message>
    <message>
        <source>着手“%1”不在 %2 路棋盘上</source>
        <translation>the move &quot;%1&quot; is not on a %2×%2 board</translation>
    </message>
    <message>
        <source>%1 的点“%2”不在 %3 路棋盘上</source>
        <translation>the point &quot;%2&quot; of %1 is not on a %3×%3 board</translation>
    </message>
    <message>
        <source>不能装入：棋盘大小 %1 不在棋谱的第一个节点里</source>
        <translation>cannot load: the board size %1 is not in the record&apos;s first node</translation>
    </message>
    <message>
        <source>不能装入：棋盘大小给了两次（又有 %1）</source>
        <translation>cannot load: the board size is given twice (%1 again)</translation>
    </message>
    <message>
        <source>不能装入：棋盘大小 %1 在棋子之后才给出</source>
        <translation>cannot load: the board size %1 comes after the stones</translation>
    </message>
    <message>
        <source>不能装入：棋盘大小 %1 不是路数</source>
        <translation>cannot load: the board size %1 is not a number of lines</translation>
    </message>
    <message>
        <source>不能装入：本程序只有正方形的棋盘，这个棋谱是 %1×%2 路</source>
        <translation>cannot load: this program&apos;s boards are square, this record&apos;s is %1×%2</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>weiqi-tool：无法写出结果
</source>
        <translation>weiqi-tool: cannot write the output
</translation>
    </message>
    <message>
        <source>%1：%2
</source>
        <translation>%1: %2
</translation>
    </message>
    <message>
        <source>写入失败</source>
        <translation type="vanished">write failed</translation>
    </message>
    <message>
        <source>weiqi-tool：%1
（weiqi-tool --help 说明用法）
</source>
        <translation>weiqi-tool: %1
(weiqi-tool --help describes the usage)
</translation>
    </message>
    <message>
        <source>replay 需要至少一个文件</source>
        <translation>replay needs at least one file</translation>
    </message>
    <message>
        <source>analyse 需要正好一个文件</source>
        <translation>analyse needs exactly one file</translation>
    </message>
    <message>
        <source>--by 后面缺少 stones 或 points</source>
        <translation>--by lacks stones or points after it</translation>
    </message>
    <message>
        <source>--by 只能是 stones 或 points，不是“%1”</source>
        <translation>--by can only be stones or points, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--dead 后面缺少“列,行”</source>
        <translation type="vanished">--dead lacks &quot;COLUMN,ROW&quot; after it</translation>
    </message>
    <message>
        <source>--dead 的点“%1”应是“列,行”，列和行都在 1 到 19 之间</source>
        <translation type="vanished">the point &quot;%1&quot; of --dead should be &quot;COLUMN,ROW&quot;, both between 1 and 19</translation>
    </message>
    <message>
        <source>count 不认识参数“%1”</source>
        <translation>count does not know the argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>count 需要一个文件</source>
        <translation>count needs a file</translation>
    </message>
    <message>
        <source>count 需要 --by stones 或 --by points</source>
        <translation>count needs --by stones or --by points</translation>
    </message>
    <message>
        <source>点 %1,%2 上没有棋子，--dead 对它不起作用</source>
        <translation>there is no stone on point %1,%2: --dead does nothing there</translation>
    </message>
    <message>
        <source>convert 需要输入文件和输出文件</source>
        <translation>convert needs an input file and an output file</translation>
    </message>
    <message>
        <source>输出文件“%1”的扩展名应是 .sgf 或 .qp</source>
        <translation>the extension of the output file &quot;%1&quot; should be .sgf or .qp</translation>
    </message>
    <message>
        <source>无法写入：%1</source>
        <translation>cannot write: %1</translation>
    </message>
    <message>
        <source>第 %1 行：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation type="vanished">cannot open: %1</translation>
    </message>
    <message>
        <source>读取失败</source>
        <translation type="vanished">read failed</translation>
    </message>
    <message>
        <source>缺少命令</source>
        <translation>the command is missing</translation>
    </message>
    <message>
        <source>不认识的命令“%1”</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件…
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 --by stones|points [--dead 列,行]…
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留对局信息和注释。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局的主线；本程序的棋盘不能停着、黑白交替，所以停着或同色连下之后的
着手不载入，并在标准错误上说明。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE...
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE --by stones|points [--dead COLUMN,ROW]...
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top.
  info FILE...
      Prints the game information of an SGF record, one item a line: the property name,
      a space, the content (such as &quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files,
      each result is preceded by a line &quot;file NAME&quot;. A .qp record has no game information.
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension. SGF to SGF
      keeps the game information and the comments.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record only the main line of the first game
is taken; this program&apos;s board cannot pass and Black and White alternate, so the moves
after a pass or after two moves of one colour are not loaded, which standard error tells.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>info 需要至少一个文件</source>
        <translation>info needs at least one file</translation>
    </message>
    <message>
        <source>--komi 后面缺少贴目数</source>
        <translation>--komi lacks the komi after it</translation>
    </message>
    <message>
        <source>--komi 的值“%1”不是贴目数（如 7.5）</source>
        <translation>--komi: &quot;%1&quot; is not a komi (such as 7.5)</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件…
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 --by stones|points [--dead 列,行]… [--komi 贴目]
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留对局信息和注释。
  genmove 文件 [--level 级别] [--komi 贴目]
      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机
      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或
      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局的主线；B[] 和 W[]（以及 tt）是停一手；本程序的棋盘黑白交替，所以
同色连下之后的着手不载入，并在标准错误上说明。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE...
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE --by stones|points [--dead COLUMN,ROW]... [--komi KOMI]
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top. The last line is &quot;result RESULT DESCRIPTION&quot;: the result as
      SGF&apos;s RE writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the
      record&apos;s KM, else 7.5.
  info FILE...
      Prints the game information of an SGF record, one item a line: the property name,
      a space, the content (such as &quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files,
      each result is preceded by a line &quot;file NAME&quot;. A .qp record has no game information.
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension. SGF to SGF
      keeps the game information and the comments.
  genmove FILE [--level LEVEL] [--komi KOMI]
      Plays the record to the end, hands the game (handicap, komi and the moves in their
      order) to the computer engine of the settings file as the window does, asks where the
      side to move plays and prints one line as GTP writes it: the point (such as &quot;Q16&quot;),
      pass or resign. LEVEL runs from 1 to 10 (GNU Go&apos;s level); without it the engine&apos;s
      own. The komi as for count.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record only the main line of the first game
is taken; B[] and W[] (and tt) are passes; Black and White alternate on this program&apos;s
board, so the moves after two moves of one colour are not loaded, which standard error tells.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>--level 后面缺少级别</source>
        <translation>--level lacks the level after it</translation>
    </message>
    <message>
        <source>--level 的值“%1”应是 1 到 10 的整数</source>
        <translation>--level: &quot;%1&quot; should be a whole number from 1 to 10</translation>
    </message>
    <message>
        <source>genmove 不认识参数“%1”</source>
        <translation>genmove does not know the argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>genmove 需要一个文件</source>
        <translation>genmove needs one file</translation>
    </message>
    <message>
        <source>棋局已经结束，没有轮到谁下</source>
        <translation>the game is over: nobody is to move</translation>
    </message>
    <message>
        <source>weiqi-tool：%1
</source>
        <translation>weiqi-tool: %1
</translation>
    </message>
    <message>
        <source>weiqi-tool：计算机没有给出着法%1
</source>
        <translation>weiqi-tool: the computer gave no move%1
</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>weiqi-tool：计算机给出的着点 %1 不能下
</source>
        <translation>weiqi-tool: the computer&apos;s move %1 cannot be played
</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件… [--line K]
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 --by stones|points [--dead 列,行]… [--komi 贴目]
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
      最后两行是“nodes 节点数”（第一局的全部节点）和“lines 变化线数”（从根到
      末端节点的路径数）。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：
      全部变化、对局信息、注释和其他属性。SGF 转 .qp 时只写主线。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局；B[] 和 W[]（以及 tt）是停一手；每手棋按棋谱写的颜色走，
同色连下也照走。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE... [--line K]
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
      --line K plays line K instead of the main line: the paths from the root to each
      leaf, in depth-first order, the main line first.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE --by stones|points [--dead COLUMN,ROW]... [--komi KOMI]
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top. The last line is &quot;result RESULT DESCRIPTION&quot;: the result as
      SGF&apos;s RE writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the
      record&apos;s KM, else 7.5.
  info FILE...
      Prints the game information of an SGF record, one item a line: the property name,
      a space, the content (such as &quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files,
      each result is preceded by a line &quot;file NAME&quot;. A .qp record has no game information.
      The last two lines are &quot;nodes NODES&quot; (every node of the first game) and
      &quot;lines LINES&quot; (the paths from the root to a leaf).
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension. SGF to SGF
      keeps the whole tree: every variation, the game information, the comments and
      every other property. SGF to .qp writes the main line.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record the first game is taken; B[] and W[]
(and tt) are passes; every move is played by the colour the record gives it, two moves
of one colour in a row as well.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>--line 的值“%1”应是从 1 起的变化线序号</source>
        <translation>--line: &quot;%1&quot; should be the number of a line, counted from 1</translation>
    </message>
    <message>
        <source>replay 不认识参数“%1”</source>
        <translation>replay does not know the argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>没有第 %1 条变化线，这个棋谱只有 %2 条</source>
        <translation type="vanished">there is no line %1, this record has %2</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件… [--line K]
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 --by stones|points [--dead 列,行]… [--komi 贴目]
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
      最后两行是“nodes 节点数”（第一局的全部节点）和“lines 变化线数”（从根到
      末端节点的路径数）。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：
      全部变化、对局信息、注释和其他属性。SGF 转 .qp 时只写主线。
  genmove 文件 [--level 级别] [--komi 贴目]
      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机
      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或
      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局；B[] 和 W[]（以及 tt）是停一手；每手棋按棋谱写的颜色走，
同色连下也照走。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE... [--line K]
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
      --line K plays line K instead of the main line: the paths from the root to each
      leaf, in depth-first order, the main line first.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE --by stones|points [--dead COLUMN,ROW]... [--komi KOMI]
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top. The last line is &quot;result RESULT DESCRIPTION&quot;: the result as
      SGF&apos;s RE writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the
      record&apos;s KM, else 7.5.
  info FILE...
      Prints the game information of an SGF record, one item a line: the property name,
      a space, the content (such as &quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files,
      each result is preceded by a line &quot;file NAME&quot;. A .qp record has no game information.
      The last two lines are &quot;nodes NODES&quot; (every node of the first game) and
      &quot;lines LINES&quot; (the paths from the root to a leaf).
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension. SGF to SGF
      keeps the whole tree: every variation, the game information, the comments and
      every other property. SGF to .qp writes the main line.
  genmove FILE [--level LEVEL] [--komi KOMI]
      Plays the record to the end, hands the game (handicap, komi and the moves in their
      order) to the computer engine of the settings file as the window does, asks where the
      side to move plays and prints one line as GTP writes it: the point (such as &quot;Q16&quot;),
      pass or resign. LEVEL runs from 1 to 10 (GNU Go&apos;s level); without it the engine&apos;s
      own. The komi as for count.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record the first game is taken; B[] and W[]
(and tt) are passes; every move is played by the colour the record gives it, two moves
of one colour in a row as well.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>--moves 需要正整数或 all，而不是“%1”</source>
        <translation>--moves needs a positive number or all, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--at 需要手数，而不是“%1”</source>
        <translation>--at needs a move number, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--width 需要 16 到 20000 的像素数，而不是“%1”</source>
        <translation>--width needs a number of pixels from 16 to 20000, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>diagram 不认识参数“%1”</source>
        <translation>diagram does not know the argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>diagram 需要一个棋谱文件和 -o 输出文件</source>
        <translation>diagram needs a record file and -o OUTPUT</translation>
    </message>
    <message>
        <source>输出文件“%1”须以 .pdf、.svg 或 .png 结尾</source>
        <translation>the output file &quot;%1&quot; must end in .pdf, .svg or .png</translation>
    </message>
    <message>
        <source>
  diagram 文件 -o 输出.pdf|输出.svg|输出.png [--moves N|all] [--at 手数] [--width 像素]
      像书上的棋谱那样画出棋局。PDF：A4 纵向的各页，每谱 N 手（默认 100，all 为全局
      一谱），有对局信息、坐标和每谱的附注（如“52 = 45”）。SVG 和 PNG：一张图，宽
      --width 像素（默认 1000）；给出 --moves 时是含最后一手的那一谱，否则是局面，
      标出最后一手。--at 只取到第几手为止。
</source>
        <translation type="vanished">
  diagram FILE -o OUT.pdf|OUT.svg|OUT.png [--moves N|all] [--at MOVE] [--width PIXELS]
      Draws the game as a Go book prints it. PDF: A4 portrait pages, N moves a figure
      (100 by default, all for the whole game in one), with the game information,
      coordinates and each figure&apos;s notes (&quot;52 at 45&quot;). SVG and PNG: one picture
      --width pixels wide (1000 by default); with --moves the figure that holds the last
      move, else the position with its last move marked. --at stops at that move.
</translation>
    </message>
    <message>
        <source>%1 后面缺少数目</source>
        <translation>%1 needs a number after it</translation>
    </message>
    <message>
        <source>%1 的值“%2”应是 1 到 %3 的整数</source>
        <translation>%1: &quot;%2&quot; should be a whole number from 1 to %3</translation>
    </message>
    <message>
        <source>-o 后面缺少输出文件</source>
        <translation>-o needs an output file after it</translation>
    </message>
    <message>
        <source>%1 不认识参数“%2”</source>
        <translation>%1 does not know the argument &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 需要一个文件</source>
        <translation>%1 needs one file</translation>
    </message>
    <message>
        <source>review 需要 -o 输出文件</source>
        <translation>review needs -o OUTPUT_FILE</translation>
    </message>
    <message>
        <source>weiqi-tool：没有找到 GNU Go（设置文件 [engine] 段的 command 也没有给出）
</source>
        <translation>weiqi-tool: GNU Go was not found (nor is a command given in [engine] of the settings file)
</translation>
    </message>
    <message>
        <source>复盘：%1/%2</source>
        <translation>Review: %1/%2</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件… [--line K]
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 --by stones|points [--dead 列,行]… [--komi 贴目]
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
      最后两行是“nodes 节点数”（第一局的全部节点）和“lines 变化线数”（从根到
      末端节点的路径数）。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：
      全部变化、对局信息、注释和其他属性。SGF 转 .qp 时只写主线。
  genmove 文件 [--level 级别] [--komi 贴目]
      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机
      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或
      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。
  hint 文件 [--level 级别]
      走完棋谱后，请 GNU Go 给出该走的一方的最好着法，每行一个，最好的在前：
      着点和 GNU Go 给它的分值（如“Q16 56.7”）。--level 是 GNU Go 的级别（1 到 10）。
  estimate 文件
      走完棋谱后，GNU Go 的形势估计：“score W+3.9”（领先的一方和目数，“0”为相当）
      和“bounds 下限 上限”（黑方领先目数的范围，白方领先为负）。
  review 文件 -o 输出.sgf [--level 级别] [--jobs 进程数]
      请 GNU Go 复盘主线的每一手（同时运行几个 GNU Go，默认为处理器数减一；级别默认
      取设置文件 [review] 段的 level，否则为 1），把结果写成 SGF：不在 GNU Go 最好着法
      之中、损失超过 [review] 段 threshold 目（默认 5）的着手加上注释（如“GNU Go 更
      喜欢 R14（+6.2）”）和从更好的一手开始的变化；没有结果的着手注为“没有结果”。
      标准输出上每个失着一行“mistake 手数 着点 更好的着点 损失”，每个没有结果的着手一行
      “noresult 手数”；标准错误是终端时显示进度。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局；B[] 和 W[]（以及 tt）是停一手；每手棋按棋谱写的颜色走，
同色连下也照走。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE...
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE --by stones|points [--dead COLUMN,ROW]... [--komi KOMI]
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top. The last line is &quot;result RESULT DESCRIPTION&quot;: the result as
      SGF&apos;s RE writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the
      record&apos;s KM, else 7.5.
  info FILE...
      Prints the game information of an SGF record, one item a line: the property name,
      a space, the content (such as &quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files,
      each result is preceded by a line &quot;file NAME&quot;. A .qp record has no game information.
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension. SGF to SGF
      keeps the game information and the comments.
  genmove FILE [--level LEVEL] [--komi KOMI]
      Plays the record to the end, hands the game (handicap, komi and the moves in their
      order) to the computer engine of the settings file as the window does, asks where the
      side to move plays and prints one line as GTP writes it: the point (such as &quot;Q16&quot;),
      pass or resign. LEVEL runs from 1 to 10 (GNU Go&apos;s level); without it the engine&apos;s
      own. The komi as for count.
  hint FILE [--level N]
      Plays the record to its end and asks GNU Go for the best moves of the side to
      move, one a line, best first: the point and GNU Go&apos;s value for it (such as
      &quot;Q16 56.7&quot;). --level is GNU Go&apos;s level (1 to 10).
  estimate FILE
      Plays the record to its end and prints GNU Go&apos;s estimate: &quot;score W+3.9&quot; (who
      leads and by how much, &quot;0&quot; when even) and &quot;bounds LOW HIGH&quot; (the range of
      Black&apos;s lead, White&apos;s lead negative).
  review FILE -o OUT.sgf [--level N] [--jobs N]
      Has GNU Go review every move of the main line (with several GNU Go processes at
      once, by default the processors less one; the level by default that of [review]
      in the settings file, else 1) and writes the result as SGF: a move not among
      GNU Go&apos;s best that loses more than [review] threshold points (default 5) gets a
      comment (such as &quot;GNU Go prefers R14 (+6.2)&quot;) and a variation from the better
      move; a move without a result is marked &quot;No result&quot;. Standard output has one
      line &quot;mistake MOVE PLAYED BETTER LOSS&quot; per mistake and &quot;noresult MOVE&quot; per move
      without a result; progress shows when standard error is a terminal.
  hint FILE [--level N]
      Plays the record to its end and asks GNU Go for the best moves of the side to
      move, one a line, best first: the point and GNU Go&apos;s value for it (such as
      &quot;Q16 56.7&quot;). --level is GNU Go&apos;s level (1 to 10).
  estimate FILE
      Plays the record to its end and prints GNU Go&apos;s estimate: &quot;score W+3.9&quot; (who
      leads and by how much, &quot;0&quot; when even) and &quot;bounds LOW HIGH&quot; (the range of
      Black&apos;s lead, White&apos;s lead negative).
  review FILE -o OUT.sgf [--level N] [--jobs N]
      Has GNU Go review every move of the main line (with several GNU Go processes at
      once, by default the processors less one; the level by default that of [review]
      in the settings file, else 1) and writes the result as SGF: a move not among
      GNU Go&apos;s best that loses more than [review] threshold points (default 5) gets a
      comment (such as &quot;GNU Go prefers R14 (+6.2)&quot;) and a variation from the better
      move; a move without a result is marked &quot;No result&quot;. Standard output has one
      line &quot;mistake MOVE PLAYED BETTER LOSS&quot; per mistake and &quot;noresult MOVE&quot; per move
      without a result; progress shows when standard error is a terminal.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record only the main line of the first game
is taken; B[] and W[] (and tt) are passes; Black and White alternate on this program&apos;s
board, so the moves after two moves of one colour are not loaded, which standard error tells.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件… [--line K]
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 --by stones|points [--dead 列,行]… [--komi 贴目]
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
      最后两行是“nodes 节点数”（第一局的全部节点）和“lines 变化线数”（从根到
      末端节点的路径数）。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：
      全部变化、对局信息、注释和其他属性。SGF 转 .qp 时只写主线。
  genmove 文件 [--level 级别] [--komi 贴目]
      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机
      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或
      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。
  hint 文件 [--level 级别]
      走完棋谱后，请 GNU Go 给出该走的一方的最好着法，每行一个，最好的在前：
      着点和 GNU Go 给它的分值（如“Q16 56.7”）。--level 是 GNU Go 的级别（1 到 10）。
  estimate 文件
      走完棋谱后，GNU Go 的形势估计：“score W+3.9”（领先的一方和目数，“0”为相当）
      和“bounds 下限 上限”（黑方领先目数的范围，白方领先为负）。
  review 文件 -o 输出.sgf [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒]
      请 GNU Go 复盘主线的每一手（同时运行几个 GNU Go，默认为处理器数减一；级别默认
      取设置文件 [review] 段的 level，否则为 1），把结果写成 SGF：不在 GNU Go 最好着法
      之中、损失超过 [review] 段 threshold 目（默认 5）的着手加上注释（如“GNU Go 更
      喜欢 R14（+6.2）”）和从更好的一手开始的变化；没有结果的着手注为“没有结果”。
      引擎会 kata-analyze 或 lz-analyze 时，每个局面分析到 --visits 次（默认取 [review]
      段的 visits，否则 400）或 --seconds 秒，着手使自己一方的胜率降低超过 [review] 段
      winrate 个百分点（默认 10）或目差降低超过 points 目（默认 5）的为失着；每手写上
      黑方胜率 SBKV（百分数）和黑方目差 SBKS，如 Sabaki。棋谱的其他变化照样保留。
      标准输出上每个失着一行“mistake 手数 着点 更好的着点 损失”，每个没有结果的着手一行
      “noresult 手数”；标准错误是终端时显示进度。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局；B[] 和 W[]（以及 tt）是停一手；每手棋按棋谱写的颜色走，
同色连下也照走。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE...
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE --by stones|points [--dead COLUMN,ROW]...
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top.
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record only the main line of the first game
is taken; this program&apos;s board cannot pass and Black and White alternate, so the moves
after a pass or after two moves of one colour are not loaded, which standard error tells.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>%1 个局面没有结果</source>
        <translation type="vanished">%1 positions without a result</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>复盘：棋谱 %1/%2，局面 %3/%4，还要约 %5</source>
        <translation>Review: records %1/%2, positions %3/%4, about %5 left</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>第 %1/%2 份：%3 个棋谱
</source>
        <translation type="vanished">Shard %1/%2: %3 records
</translation>
    </message>
    <message>
        <source>复盘了 %1 个棋谱（%2 个局面），%3 个早已复盘
</source>
        <translation type="vanished">Reviewed %1 records (%2 positions), %3 reviewed before
</translation>
    </message>
    <message>
        <source>失着：黑 %1 个，白 %2 个
</source>
        <translation>Mistakes: Black %1, White %2
</translation>
    </message>
    <message>
        <source>%1 个局面没有结果
</source>
        <translation type="vanished">%1 positions without a result
</translation>
    </message>
    <message>
        <source>%1 个棋谱没有复盘完：
</source>
        <translation type="vanished">%1 records not fully reviewed:
</translation>
    </message>
    <message>
        <source>weiqi-tool：无法建立文件夹“%1”：%2
</source>
        <translation>weiqi-tool: cannot make the folder &quot;%1&quot;: %2
</translation>
    </message>
    <message>
        <source>已有同名文件</source>
        <translation>a file of that name exists</translation>
    </message>
    <message>
        <source>找不到</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>
  review 文件或文件夹… -o 文件夹 [--shard K/N] [--report 小册子.pdf] [--figures N]
         [--level 级别] [--jobs 进程数]
      复盘许多棋谱：文件夹里（含子文件夹）的 .sgf 和 .qp 棋谱都算在内，每个棋谱在 -o
      文件夹里写一个复盘过的 SGF，名字随原文件（同名的另加扩展名或所在文件夹）。所有
      棋谱的局面共用 --jobs 个引擎进程。每个文件要么完整写成，要么不写；文件里记着原
      文件内容和复盘设置的摘要，所以中断后再运行只复盘没做完的，原文件或设置改了的
      重新复盘。--shard K/N 按输出文件名的摘要只取 N 份中的第 K 份，供几台机器或作业
      阵列的各个任务分担同一个文件夹。--report 另写 A4 的复盘小册子（PDF）：每局的对局
      信息、形势图、失着表和最大的 N 个失着的棋图（--figures，默认 6）。最后在标准输出
      上总结：棋谱数、双方失着数、没有结果的局面数和没复盘完的棋谱及原因。
      有棋谱没复盘完或有局面没有结果时（单个棋谱也一样），退出状态为 1。
</source>
        <translation type="vanished">
  review FILE_OR_FOLDER… -o FOLDER [--shard K/N] [--report BOOKLET.pdf] [--figures N]
         [--level LEVEL] [--jobs PROCESSES]
      Reviews many records: the .sgf and .qp records of the folders given (subfolders
      included) count too; each record gets one reviewed SGF in the -o folder, named after
      its input (where two share a name, with the extension or folder added). The positions
      of all records share --jobs engine processes. Each file is written whole or not at all
      and holds a digest of its input and of the review&apos;s settings, so a run started again
      after an interruption reviews only what is not done, and reviews again what changed.
      --shard K/N takes the K-th of N parts by a digest of the output names, so that several
      machines or the tasks of a job array share one folder. --report also writes an A4
      review booklet (PDF): each game&apos;s information, a graph of the game, the table of
      mistakes and diagrams of the N biggest mistakes (--figures, 6 by default). At the end
      standard output sums up: records, each side&apos;s mistakes, positions without a result
      and the records not fully reviewed, with the reason.
      When a record was not fully reviewed or a position has no result (with one record
      too), the exit status is 1.
</translation>
    </message>
    <message>
        <source>--shard 需要“K/N”（1 ≤ K ≤ N），而不是“%1”</source>
        <translation>--shard needs &quot;K/N&quot; (1 ≤ K ≤ N), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--report 后面缺少输出文件</source>
        <translation>--report needs an output file</translation>
    </message>
    <message>
        <source>复盘小册子“%1”须以 .pdf 结尾</source>
        <translation>The review booklet &quot;%1&quot; must end in .pdf</translation>
    </message>
    <message>
        <source>%1 的值“%2”应是 0 到 %3 的整数</source>
        <translation>%1 must be a whole number from 0 to %3, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>复盘几个棋谱时 -o 应是文件夹，而不是“%1”</source>
        <translation>Reviewing several records, -o must be a folder, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>weiqi-tool：%1 个局面没有结果
</source>
        <translation type="vanished">weiqi-tool: %1 positions without a result
</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件… [--line K]
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 [--rules chinese|japanese | --by stones|points] [--dead auto|列,行…]
        [--komi 贴目]
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5（日本规则为 6.5）。
      --rules 按规则计算，找出双活和单官：chinese 数子（活子和围住的点，双活的子
      和眼也算），japanese 数目（围住的点、死子两倍加提子，双活里不算目）；双活的
      公气和单官都不归任何一方。结果为目数之差减贴目。先输出“rules 规则”，
      在 black 和 white 之后是“seki 双活的棋块数”和“dame 单官数”。既不给 --by 也不
      给 --rules 时按棋谱的 RU 计算。--dead auto 请设置文件中的计算机引擎
      （GNU Go 的 final_status_list）指出死子。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
      最后两行是“nodes 节点数”（第一局的全部节点）和“lines 变化线数”（从根到
      末端节点的路径数）。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：
      全部变化、对局信息、注释和其他属性。SGF 转 .qp 时只写主线。
  genmove 文件 [--level 级别] [--komi 贴目]
      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机
      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或
      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。
  hint 文件 [--level 级别]
      走完棋谱后，请 GNU Go 给出该走的一方的最好着法，每行一个，最好的在前：
      着点和 GNU Go 给它的分值（如“Q16 56.7”）。--level 是 GNU Go 的级别（1 到 10）。
  estimate 文件
      走完棋谱后，GNU Go 的形势估计：“score W+3.9”（领先的一方和目数，“0”为相当）
      和“bounds 下限 上限”（黑方领先目数的范围，白方领先为负）。
  review 文件 -o 输出.sgf [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒]
      请 GNU Go 复盘主线的每一手（同时运行几个 GNU Go，默认为处理器数减一；级别默认
      取设置文件 [review] 段的 level，否则为 1），把结果写成 SGF：不在 GNU Go 最好着法
      之中、损失超过 [review] 段 threshold 目（默认 5）的着手加上注释（如“GNU Go 更
      喜欢 R14（+6.2）”）和从更好的一手开始的变化；没有结果的着手注为“没有结果”。
      引擎会 kata-analyze 或 lz-analyze 时，每个局面分析到 --visits 次（默认取 [review]
      段的 visits，否则 400）或 --seconds 秒，着手使自己一方的胜率降低超过 [review] 段
      winrate 个百分点（默认 10）或目差降低超过 points 目（默认 5）的为失着；每手写上
      黑方胜率 SBKV（百分数）和黑方目差 SBKS，如 Sabaki。棋谱的其他变化照样保留。
      标准输出上每个失着一行“mistake 手数 着点 更好的着点 损失”，每个没有结果的着手一行
      “noresult 手数”；标准错误是终端时显示进度。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局；B[] 和 W[]（以及 tt）是停一手；每手棋按棋谱写的颜色走，
同色连下也照走。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE... [--line K]
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
      --line K follows the K-th line of variations instead of the main line: the paths
      from the root to each end node in depth-first order, the main line first.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE [--rules chinese|japanese | --by stones|points] [--dead auto|COLUMN,ROW...]
        [--komi KOMI]
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top. The last line is &quot;result RESULT DESCRIPTION&quot;: the result as
      SGF&apos;s RE writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the
      record&apos;s KM, else 7.5 (6.5 by Japanese rules).
      --rules counts by the rules, with seki and dame found: chinese counts area (live
      stones and surrounded points, the stones and eyes of a seki too), japanese territory
      (surrounded points, dead stones twice and the prisoners, no territory inside a
      seki); the shared points of a seki and the dame count for nobody. The result is the
      difference less the komi. &quot;rules RULES&quot; comes first, and after black and white
      &quot;seki GROUPS-IN-SEKI&quot; and &quot;dame DAME&quot;. Without --by and --rules the record&apos;s RU
      decides. --dead auto has the engine of the settings file (GNU Go&apos;s
      final_status_list) name the dead stones.
  info FILE...
      Prints the game information of an SGF record, one item a line: the property name,
      a space, the content (such as &quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files,
      each result is preceded by a line &quot;file NAME&quot;. A .qp record has no game information.
      The last two lines are &quot;nodes NODES&quot; (all the nodes of the first game) and
      &quot;lines LINES&quot; (the paths from the root to an end node).
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension. SGF to SGF
      keeps the whole tree: every variation, the game information, the comments and the
      other properties. SGF to .qp writes the main line only.
  genmove FILE [--level LEVEL] [--komi KOMI]
      Plays the record to the end, hands the game (handicap, komi and the moves in their
      order) to the computer engine of the settings file as the window does, asks where the
      side to move plays and prints one line as GTP writes it: the point (such as &quot;Q16&quot;),
      pass or resign. LEVEL runs from 1 to 10 (GNU Go&apos;s level); without it the engine&apos;s
      own. The komi as for count.
  hint FILE [--level N]
      Plays the record to its end and asks GNU Go for the best moves of the side to
      move, one a line, best first: the point and GNU Go&apos;s value for it (such as
      &quot;Q16 56.7&quot;). --level is GNU Go&apos;s level (1 to 10).
  estimate FILE
      Plays the record to its end and prints GNU Go&apos;s estimate: &quot;score W+3.9&quot; (who
      leads and by how much, &quot;0&quot; when even) and &quot;bounds LOW HIGH&quot; (the range of
      Black&apos;s lead, White&apos;s lead negative).
  review FILE -o OUT.sgf [--level N] [--jobs N] [--visits N] [--seconds S]
      Has GNU Go review every move of the main line (with several GNU Go processes at
      once, by default the processors less one; the level by default that of [review]
      in the settings file, else 1) and writes the result as SGF: a move not among
      GNU Go&apos;s best that loses more than [review] threshold points (default 5) gets a
      comment (such as &quot;GNU Go prefers R14 (+6.2)&quot;) and a variation from the better
      move; a move without a result is marked &quot;No result&quot;.
      With an engine that speaks kata-analyze or lz-analyze, each position is analysed to
      --visits visits (by default [review] visits, else 400) or for --seconds seconds; a
      move that lowers its side&apos;s win rate by more than [review] winrate percentage points
      (default 10) or its lead by more than points points (default 5) is a mistake; every
      move gets Black&apos;s win rate SBKV (a percentage) and Black&apos;s lead SBKS, as Sabaki
      writes them. The record&apos;s other variations are kept.
      Standard output has one line &quot;mistake MOVE PLAYED BETTER LOSS&quot; per mistake and
      &quot;noresult MOVE&quot; per move without a result; progress shows when standard error is a
      terminal.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record only the first game is taken;
B[] and W[] (and tt) are passes; every move is played by the colour the record gives
it, two of one colour in a row too.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>--rules 后面缺少 chinese 或 japanese</source>
        <translation>--rules lacks chinese or japanese after it</translation>
    </message>
    <message>
        <source>--rules 只能是 chinese 或 japanese，不是“%1”</source>
        <translation>--rules is chinese or japanese, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--dead 后面缺少“列,行”或 auto</source>
        <translation>--dead lacks &quot;COLUMN,ROW&quot; or auto after it</translation>
    </message>
    <message>
        <source>count 的 --by 和 --rules 只能给一个</source>
        <translation>count takes --by or --rules, not both</translation>
    </message>
    <message>
        <source>--dead auto 不能和给定的点一起用</source>
        <translation>--dead auto cannot be given with points</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件… [--line K]
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 [--rules chinese|japanese | --by stones|points] [--dead auto|列,行…]
        [--komi 贴目]
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5（日本规则为 6.5）。
      --rules 按规则计算，找出双活和单官：chinese 数子（活子和围住的点，双活的子
      和眼也算），japanese 数目（围住的点、死子两倍加提子，双活里不算目）；双活的
      公气和单官都不归任何一方。结果为目数之差减贴目。先输出“rules 规则”，
      在 black 和 white 之后是“seki 双活的棋块数”和“dame 单官数”。既不给 --by 也不
      给 --rules 时按棋谱的 RU 计算。--dead auto 请设置文件中的计算机引擎
      （GNU Go 的 final_status_list）指出死子。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
      最后两行是“nodes 节点数”（全部节点）和“lines 变化线数”（从根到末端节点的
      路径数）。一个文件里有几局棋（棋谱集）时，先输出“games 局数”，再每局一行
      “game 序号”和这一局的对局信息。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：
      全部变化、对局信息、注释和其他属性，棋谱集的每一局。SGF 转 .qp 时只写主线。
  genmove 文件 [--level 级别] [--komi 贴目]
      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机
      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或
      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。
  hint 文件 [--level 级别]
      走完棋谱后，请 GNU Go 给出该走的一方的最好着法，每行一个，最好的在前：
      着点和 GNU Go 给它的分值（如“Q16 56.7”）。--level 是 GNU Go 的级别（1 到 10）。
  estimate 文件
      走完棋谱后，GNU Go 的形势估计：“score W+3.9”（领先的一方和目数，“0”为相当）
      和“bounds 下限 上限”（黑方领先目数的范围，白方领先为负）。
  review 文件 -o 输出.sgf [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒]
      请 GNU Go 复盘主线的每一手（同时运行几个 GNU Go，默认为处理器数减一；级别默认
      取设置文件 [review] 段的 level，否则为 1），把结果写成 SGF：不在 GNU Go 最好着法
      之中、损失超过 [review] 段 threshold 目（默认 5）的着手加上注释（如“GNU Go 更
      喜欢 R14（+6.2）”）和从更好的一手开始的变化；没有结果的着手注为“没有结果”。
      引擎会 kata-analyze 或 lz-analyze 时，每个局面分析到 --visits 次（默认取 [review]
      段的 visits，否则 400）或 --seconds 秒，着手使自己一方的胜率降低超过 [review] 段
      winrate 个百分点（默认 10）或目差降低超过 points 目（默认 5）的为失着；每手写上
      黑方胜率 SBKV（百分数）和黑方目差 SBKS，如 Sabaki。棋谱的其他变化照样保留。
      标准输出上每个失着一行“mistake 手数 着点 更好的着点 损失”，每个没有结果的着手一行
      “noresult 手数”；标准错误是终端时显示进度。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局；B[] 和 W[]（以及 tt）是停一手；每手棋按棋谱写的颜色走，
同色连下也照走。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE... [--line K]
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
      --line K follows the K-th line of variations instead of the main line: the paths
      from the root to each end node in depth-first order, the main line first.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE [--rules chinese|japanese | --by stones|points] [--dead auto|COLUMN,ROW...]
        [--komi KOMI]
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top. The last line is &quot;result RESULT DESCRIPTION&quot;: the result as
      SGF&apos;s RE writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the
      record&apos;s KM, else 7.5 (6.5 by Japanese rules).
      --rules counts by the rules, with seki and dame found: chinese counts area (live
      stones and surrounded points, the stones and eyes of a seki too), japanese territory
      (surrounded points, dead stones twice and the prisoners, no territory inside a
      seki); the shared points of a seki and the dame count for nobody. The result is the
      difference less the komi. &quot;rules RULES&quot; comes first, and after black and white
      &quot;seki GROUPS-IN-SEKI&quot; and &quot;dame DAME&quot;. Without --by and --rules the record&apos;s RU
      decides. --dead auto has the engine of the settings file (GNU Go&apos;s
      final_status_list) name the dead stones.
  info FILE...
      Prints the game information of an SGF record, one item a line: the property name,
      a space, the content (such as &quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files,
      each result is preceded by a line &quot;file NAME&quot;. A .qp record has no game information.
      A file of several games (a collection) first gives &quot;games N&quot;, then for each game a
      line &quot;game K&quot; and that game&apos;s information.
      The last two lines are &quot;nodes NODES&quot; (all the nodes of the first game) and
      &quot;lines LINES&quot; (the paths from the root to an end node).
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension. SGF to SGF
      keeps the whole tree: every variation, the game information, the comments and the
      other properties. SGF to .qp writes the main line only.
  genmove FILE [--level LEVEL] [--komi KOMI]
      Plays the record to the end, hands the game (handicap, komi and the moves in their
      order) to the computer engine of the settings file as the window does, asks where the
      side to move plays and prints one line as GTP writes it: the point (such as &quot;Q16&quot;),
      pass or resign. LEVEL runs from 1 to 10 (GNU Go&apos;s level); without it the engine&apos;s
      own. The komi as for count.
  hint FILE [--level N]
      Plays the record to its end and asks GNU Go for the best moves of the side to
      move, one a line, best first: the point and GNU Go&apos;s value for it (such as
      &quot;Q16 56.7&quot;). --level is GNU Go&apos;s level (1 to 10).
  estimate FILE
      Plays the record to its end and prints GNU Go&apos;s estimate: &quot;score W+3.9&quot; (who
      leads and by how much, &quot;0&quot; when even) and &quot;bounds LOW HIGH&quot; (the range of
      Black&apos;s lead, White&apos;s lead negative).
  review FILE -o OUT.sgf [--level N] [--jobs N] [--visits N] [--seconds S]
      Has GNU Go review every move of the main line (with several GNU Go processes at
      once, by default the processors less one; the level by default that of [review]
      in the settings file, else 1) and writes the result as SGF: a move not among
      GNU Go&apos;s best that loses more than [review] threshold points (default 5) gets a
      comment (such as &quot;GNU Go prefers R14 (+6.2)&quot;) and a variation from the better
      move; a move without a result is marked &quot;No result&quot;.
      With an engine that speaks kata-analyze or lz-analyze, each position is analysed to
      --visits visits (by default [review] visits, else 400) or for --seconds seconds; a
      move that lowers its side&apos;s win rate by more than [review] winrate percentage points
      (default 10) or its lead by more than points points (default 5) is a mistake; every
      move gets Black&apos;s win rate SBKV (a percentage) and Black&apos;s lead SBKS, as Sabaki
      writes them. The record&apos;s other variations are kept.
      Standard output has one line &quot;mistake MOVE PLAYED BETTER LOSS&quot; per mistake and
      &quot;noresult MOVE&quot; per move without a result; progress shows when standard error is a
      terminal.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record only the first game is taken;
B[] and W[] (and tt) are passes; every move is played by the colour the record gives
it, two of one colour in a row too.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>
  --game K（每个命令都可用）
      文件是几局棋的棋谱集时，用其中第 K 局（从 1 起）；不给时用第一局。
</source>
        <translation type="vanished">
  --game K (with every command)
      With a file of several games (a collection), works on its game K (from 1); without it,
      on the first.
</translation>
    </message>
    <message>
        <source>第 %1 局：%2</source>
        <translation>Game %1: %2</translation>
    </message>
    <message>
        <source>没有第 %1 局，这个文件只有 %2 局</source>
        <translation type="vanished">there is no game %1, this file has %2</translation>
    </message>
    <message>
        <source>--game 的值“%1”应是从 1 起的对局序号</source>
        <translation>the value “%1” of --game should be a game number from 1</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

  replay 文件… [--line K]
      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
  analyse 文件
      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
  count 文件 [--rules chinese|japanese | --by stones|points] [--dead auto|列,行…]
        [--komi 贴目]
      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5（日本规则为 6.5）。
      --rules 按规则计算，找出双活和单官：chinese 数子（活子和围住的点，双活的子
      和眼也算），japanese 数目（围住的点、死子两倍加提子，双活里不算目）；双活的
      公气和单官都不归任何一方。结果为目数之差减贴目。先输出“rules 规则”，
      在 black 和 white 之后是“seki 双活的棋块数”和“dame 单官数”。既不给 --by 也不
      给 --rules 时按棋谱的 RU 计算。--dead auto 请设置文件中的计算机引擎
      （GNU Go 的 final_status_list）指出死子。
  info 文件…
      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。
      最后两行是“nodes 节点数”（全部节点）和“lines 变化线数”（从根到末端节点的
      路径数）。一个文件里有几局棋（棋谱集）时，先输出“games 局数”，再每局一行
      “game 序号”和这一局的对局信息。
  convert 输入文件 输出文件
      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：
      全部变化、对局信息、注释和其他属性，棋谱集的每一局。SGF 转 .qp 时只写主线。
  genmove 文件 [--level 级别] [--komi 贴目]
      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机
      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或
      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。
  hint 文件 [--level 级别]
      走完棋谱后，请 GNU Go 给出该走的一方的最好着法，每行一个，最好的在前：
      着点和 GNU Go 给它的分值（如“Q16 56.7”）。--level 是 GNU Go 的级别（1 到 10）。
  estimate 文件
      走完棋谱后，GNU Go 的形势估计：“score W+3.9”（领先的一方和目数，“0”为相当）
      和“bounds 下限 上限”（黑方领先目数的范围，白方领先为负）。
  review 文件 -o 输出.sgf [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒]
      请 GNU Go 复盘主线的每一手（同时运行几个 GNU Go，默认为处理器数减一；级别默认
      取设置文件 [review] 段的 level，否则为 1），把结果写成 SGF：不在 GNU Go 最好着法
      之中、损失超过 [review] 段 threshold 目（默认 5）的着手加上注释（如“GNU Go 更
      喜欢 R14（+6.2）”）和从更好的一手开始的变化；没有结果的着手注为“没有结果”。
      引擎会 kata-analyze 或 lz-analyze 时，每个局面分析到 --visits 次（默认取 [review]
      段的 visits，否则 400）或 --seconds 秒，着手使自己一方的胜率降低超过 [review] 段
      winrate 个百分点（默认 10）或目差降低超过 points 目（默认 5）的为失着；每手写上
      黑方胜率 SBKV（百分数）和黑方目差 SBKS，如 Sabaki。棋谱的其他变化照样保留。
      标准输出上每个失着一行“mistake 手数 着点 更好的着点 损失”，每个没有结果的着手一行
      “noresult 手数”；标准错误是终端时显示进度。
  genmove、hint、estimate 和 review 都可加 --engine 名字：用设置文件 [engines] 段中
      这个名字的引擎（每行“名字=命令行”；段中没有引擎时，装有 GNU Go 则为 gnugo），
      而不是 [engine] 段的引擎。引擎启动不了、拒绝命令或中途退出时，标准错误上说明
      原因，退出状态为 1。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱只取第一局；B[] 和 W[]（以及 tt）是停一手；每手棋按棋谱写的颜色走，
同色连下也照走。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
</source>
        <translation type="vanished">Usage: weiqi-tool COMMAND ARGUMENTS...

  replay FILE... [--line K]
      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
      --line K follows the K-th line of variations instead of the main line: the paths
      from the root to each end node in depth-first order, the main line first.
  analyse FILE
      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
  count FILE [--rules chinese|japanese | --by stones|points] [--dead auto|COLUMN,ROW...]
        [--komi KOMI]
      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top. The last line is &quot;result RESULT DESCRIPTION&quot;: the result as
      SGF&apos;s RE writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the
      record&apos;s KM, else 7.5 (6.5 by Japanese rules).
      --rules counts by the rules, with seki and dame found: chinese counts area (live
      stones and surrounded points, the stones and eyes of a seki too), japanese territory
      (surrounded points, dead stones twice and the prisoners, no territory inside a
      seki); the shared points of a seki and the dame count for nobody. The result is the
      difference less the komi. &quot;rules RULES&quot; comes first, and after black and white
      &quot;seki GROUPS-IN-SEKI&quot; and &quot;dame DAME&quot;. Without --by and --rules the record&apos;s RU
      decides. --dead auto has the engine of the settings file (GNU Go&apos;s
      final_status_list) name the dead stones.
  info FILE...
      Prints the game information of an SGF record, one item a line: the property name,
      a space, the content (such as &quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files,
      each result is preceded by a line &quot;file NAME&quot;. A .qp record has no game information.
      A file of several games (a collection) first gives &quot;games N&quot;, then for each game a
      line &quot;game K&quot; and that game&apos;s information.
      The last two lines are &quot;nodes NODES&quot; (all the nodes of the first game) and
      &quot;lines LINES&quot; (the paths from the root to an end node).
  convert INPUT OUTPUT
      Converts between .qp and .sgf, the format given by the file extension. SGF to SGF
      keeps the whole tree: every variation, the game information, the comments and the
      other properties. SGF to .qp writes the main line only.
  genmove FILE [--level LEVEL] [--komi KOMI]
      Plays the record to the end, hands the game (handicap, komi and the moves in their
      order) to the computer engine of the settings file as the window does, asks where the
      side to move plays and prints one line as GTP writes it: the point (such as &quot;Q16&quot;),
      pass or resign. LEVEL runs from 1 to 10 (GNU Go&apos;s level); without it the engine&apos;s
      own. The komi as for count.
  hint FILE [--level N]
      Plays the record to its end and asks GNU Go for the best moves of the side to
      move, one a line, best first: the point and GNU Go&apos;s value for it (such as
      &quot;Q16 56.7&quot;). --level is GNU Go&apos;s level (1 to 10).
  estimate FILE
      Plays the record to its end and prints GNU Go&apos;s estimate: &quot;score W+3.9&quot; (who
      leads and by how much, &quot;0&quot; when even) and &quot;bounds LOW HIGH&quot; (the range of
      Black&apos;s lead, White&apos;s lead negative).
  review FILE -o OUT.sgf [--level N] [--jobs N] [--visits N] [--seconds S]
      Has GNU Go review every move of the main line (with several GNU Go processes at
      once, by default the processors less one; the level by default that of [review]
      in the settings file, else 1) and writes the result as SGF: a move not among
      GNU Go&apos;s best that loses more than [review] threshold points (default 5) gets a
      comment (such as &quot;GNU Go prefers R14 (+6.2)&quot;) and a variation from the better
      move; a move without a result is marked &quot;No result&quot;.
      With an engine that speaks kata-analyze or lz-analyze, each position is analysed to
      --visits visits (by default [review] visits, else 400) or for --seconds seconds; a
      move that lowers its side&apos;s win rate by more than [review] winrate percentage points
      (default 10) or its lead by more than points points (default 5) is a mistake; every
      move gets Black&apos;s win rate SBKV (a percentage) and Black&apos;s lead SBKS, as Sabaki
      writes them. The record&apos;s other variations are kept.
      Standard output has one line &quot;mistake MOVE PLAYED BETTER LOSS&quot; per mistake and
      &quot;noresult MOVE&quot; per move without a result; progress shows when standard error is a
      terminal.
  genmove, hint, estimate and review all take --engine NAME: the engine of that
      name in the [engines] section of the settings file (one &quot;NAME=COMMAND LINE&quot; a
      line; gnugo when the section lists none and GNU Go is installed) rather than the
      engine of [engine]. When the engine cannot start, refuses a command or ends, standard
      error says why and the exit status is 1.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF record only the first game is taken;
B[] and W[] (and tt) are passes; every move is played by the colour the record gives
it, two of one colour in a row too.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
</translation>
    </message>
    <message>
        <source>--engine 后面缺少引擎的名字</source>
        <translation>--engine needs the name of an engine</translation>
    </message>
    <message>
        <source>weiqi-tool：引擎“%1”的命令有不成对的引号：%2
</source>
        <translation>weiqi-tool: the command of the engine &quot;%1&quot; has an unmatched quote: %2
</translation>
    </message>
    <message>
        <source>weiqi-tool：第 %1 手之前的局面：%2
</source>
        <translation>weiqi-tool: the position before move %1: %2
</translation>
    </message>
    <message>
        <source>用法：weiqi-tool 命令 参数…

</source>
        <translation>Usage: weiqi-tool COMMAND ARGUMENTS...

</translation>
    </message>
    <message>
        <source>replay 文件… [--line K]</source>
        <translation>replay FILE... [--line K]</translation>
    </message>
    <message>
        <source>      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
</source>
        <translation type="vanished">      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in 19 lines (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
      --line K follows the K-th line instead of the main line: the paths from the root to
      each leaf, depth first, the main line being the first.
</translation>
    </message>
    <message>
        <source>analyse 文件</source>
        <translation>analyse FILE</translation>
    </message>
    <message>
        <source>      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
</source>
        <translation type="vanished">      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      19 lines of 19 whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
</translation>
    </message>
    <message>
        <source>count 文件 [--rules chinese|japanese | --by stones|points] [--dead auto|列,行…]
        [--komi 贴目]</source>
        <translation>count FILE [--rules chinese|japanese | --by stones|points] [--dead auto|COLUMN,ROW...]
        [--komi KOMI]</translation>
    </message>
    <message>
        <source>      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5（日本规则为 6.5）。
      --rules 按规则计算，找出双活和单官：chinese 数子（活子和围住的点，双活的子
      和眼也算），japanese 数目（围住的点、死子两倍加提子，双活里不算目）；双活的
      公气和单官都不归任何一方。结果为目数之差减贴目。先输出“rules 规则”，
      在 black 和 white 之后是“seki 双活的棋块数”和“dame 单官数”。既不给 --by 也不
      给 --rules 时按棋谱的 RU 计算。--dead auto 请设置文件中的计算机引擎
      （GNU Go 的 final_status_list）指出死子。
</source>
        <translation type="vanished">      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to 19, columns from the left,
      rows from the top. The last line is &quot;result RESULT TEXT&quot;: the result as SGF&apos;s RE
      writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the record&apos;s KM,
      else 7.5 (6.5 with Japanese rules).
      --rules counts by the rules and finds seki and dame: chinese counts area (living
      stones and the points they surround, seki stones and eyes too), japanese counts
      territory (surrounded points, dead stones twice and captures, no points in seki);
      the shared liberties of seki and the dame belong to nobody. The result is the
      difference less the komi. &quot;rules RULES&quot; comes first, and after black and white
      &quot;seki GROUPS-IN-SEKI&quot; and &quot;dame DAME&quot;. With neither --by nor --rules the record&apos;s
      RU decides. --dead auto asks the engine of the settings file (GNU Go&apos;s
      final_status_list) for the dead stones.
</translation>
    </message>
    <message>
        <source>info 文件…</source>
        <translation>info FILE...</translation>
    </message>
    <message>
        <source>convert 输入文件 输出文件</source>
        <translation>convert INPUT OUTPUT</translation>
    </message>
    <message>
        <source>diagram 文件 -o 输出.pdf|输出.svg|输出.png [--moves N|all] [--at 手数]
          [--width 像素]</source>
        <translation>diagram FILE -o OUT.pdf|OUT.svg|OUT.png [--moves N|all] [--at MOVE]
          [--width PIXELS]</translation>
    </message>
    <message>
        <source>      像书上的棋谱那样画出棋局。PDF：A4 纵向的各页，每谱 N 手（默认 100，all 为全局
      一谱），有对局信息、坐标和每谱的附注（如“52 = 45”）。SVG 和 PNG：一张图，宽
      --width 像素（默认 1000）；给出 --moves 时是含最后一手的那一谱，否则是局面，
      标出最后一手。--at 只取到第几手为止。
</source>
        <translation>      Draws the game as a Go book prints it. PDF: A4 portrait pages, N moves a figure
      (100 by default, all for the whole game in one), with the game information,
      coordinates and each figure&apos;s notes (&quot;52 = 45&quot;). SVG and PNG: one picture --width
      pixels wide (1000 by default); with --moves the figure that holds the last move, else
      the position with its last move marked. --at stops at that move.
</translation>
    </message>
    <message>
        <source>      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机
      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或
      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。
</source>
        <translation>      Plays the record to the end, hands the game (handicap, komi and the moves in their
      order) to the engine of the settings file as the window does, asks where the side to
      move plays, and prints one line as GTP writes it: a point (&quot;Q16&quot;), pass or resign.
      The level is 1 to 10 (GNU Go&apos;s level), else the engine&apos;s own; the komi as for count.
</translation>
    </message>
    <message>
        <source>      走完棋谱后，请 GNU Go 给出该走的一方的最好着法，每行一个，最好的在前：
      着点和 GNU Go 给它的分值（如“Q16 56.7”）。--level 是 GNU Go 的级别（1 到 10）。
</source>
        <translation>      Plays the record to the end and asks GNU Go for the best moves of the side to move,
      one a line, the best first: the point and GNU Go&apos;s value for it (&quot;Q16 56.7&quot;).
      --level is GNU Go&apos;s level (1 to 10).
</translation>
    </message>
    <message>
        <source>      走完棋谱后，GNU Go 的形势估计：“score W+3.9”（领先的一方和目数，“0”为相当）
      和“bounds 下限 上限”（黑方领先目数的范围，白方领先为负）。
</source>
        <translation>      Plays the record to the end and prints GNU Go&apos;s score estimate: &quot;score W+3.9&quot; (the
      side ahead and by how much, &quot;0&quot; for even) and &quot;bounds LOW HIGH&quot; (the range of
      Black&apos;s lead, negative where White leads).
</translation>
    </message>
    <message>
        <source>
  --game K（每个命令都可用）
      文件是几局棋的棋谱集时，用其中第 K 局（从 1 起）；不给时用第一局。
  --engine 名字（genmove、hint、estimate 和 review）
      用设置文件 [engines] 段中这个名字的引擎（每行“名字=命令行”；段中没有引擎时，装有
      GNU Go 则为 gnugo），而不是 [engine] 段的引擎。引擎启动不了、拒绝命令或中途退出时，
      标准错误上说明原因，退出状态为 1。

读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。
SGF 棋谱集只取第一局（或 --game 的那一局）；B[] 和 W[]（以及 tt）是停一手。每手棋都按棋谱写的颜色走：
同色连下、停一手之后的着手也照走。
出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。
weiqi-tool --help 显示这些说明，weiqi-tool --version 显示版本。
</source>
        <translation>
  --game K (every command)
      In a file holding several games (a collection), the K-th game (from 1); the first
      without it.
  --engine NAME (genmove, hint, estimate and review)
      The engine of that name in the settings file&apos;s [engines] group (a line
      &quot;NAME=COMMAND LINE&quot;; with none listed, gnugo where GNU Go is installed) instead of
      the [engine] group&apos;s. When the engine cannot start, refuses a command or exits on the
      way, standard error says why and the exit status is 1.

Files are read by their extension (.sgf, .qp); with another extension, a file starting
with &quot;(&quot; is SGF, anything else .qp. Of an SGF collection only the first game (or that of
--game) is taken;
B[] and W[] (and tt) are passes. Every move is played in the colour the record gives it:
two moves of one colour in a row, and the moves after a pass, are played too.
Errors are written to standard error: the exit status is 1 when a file cannot be loaded
or written, 2 for wrong usage.
weiqi-tool --help shows this text, weiqi-tool --version the version.
</translation>
    </message>
    <message>
        <source>      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、
      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有
      对局信息。最后两行是“nodes 节点数”（全部节点）和“lines 变化线数”（从根到
      末端节点的路径数）。一个文件里有几局棋（棋谱集）时，先输出“games 局数”，
      再每局一行“game 序号”和这一局的对局信息。
</source>
        <translation>      Prints the game information of an SGF record, one property a line: its name, a space
      and its value (&quot;PB Black&apos;s player&quot;, &quot;RE W+R&quot;). With several files, each result is
      preceded by a line &quot;file NAME&quot;. A .qp record has no game information. The last two
      lines are &quot;nodes NODES&quot; (every node) and &quot;lines LINES&quot; (the paths from the root to
      a leaf). A file holding several games (a collection) first gives &quot;games GAMES&quot;, then
      for each game a line &quot;game NUMBER&quot; and its game information.
</translation>
    </message>
    <message>
        <source>      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：
      全部变化、对局信息、注释和其他属性，棋谱集的每一局。SGF 转 .qp 时只写主线。
</source>
        <translation>      Converts between .qp and .sgf, the format given by each file&apos;s extension. SGF to SGF
      keeps the whole tree: every variation, the game information, comments and every other
      property, every game of a collection. SGF to .qp writes the main line only.
</translation>
    </message>
    <message>
        <source>genmove 文件 [--level 级别] [--komi 贴目] [--engine 名字]</source>
        <translation>genmove FILE [--level LEVEL] [--komi KOMI] [--engine NAME]</translation>
    </message>
    <message>
        <source>hint 文件 [--level 级别] [--engine 名字]</source>
        <translation>hint FILE [--level LEVEL] [--engine NAME]</translation>
    </message>
    <message>
        <source>estimate 文件 [--level 级别] [--engine 名字]</source>
        <translation>estimate FILE [--level LEVEL] [--engine NAME]</translation>
    </message>
    <message>
        <source>review 文件 -o 输出.sgf [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒]
         [--engine 名字]
  review 文件或文件夹… -o 文件夹 [--shard K/N] [--report 小册子.pdf] [--figures N]
         [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒] [--engine 名字]
         [--progress-lines]</source>
        <translation>review FILE -o OUT.sgf [--level LEVEL] [--jobs PROCESSES] [--visits VISITS] [--seconds SECONDS]
         [--engine NAME]
  review FILE_OR_FOLDER... -o FOLDER [--shard K/N] [--report BOOKLET.pdf] [--figures N]
         [--level LEVEL] [--jobs PROCESSES] [--visits VISITS] [--seconds SECONDS] [--engine NAME]
         [--progress-lines]</translation>
    </message>
    <message>
        <source>复盘结果会替换原文件</source>
        <translation>the reviewed file would replace the record itself</translation>
    </message>
    <message>
        <source>weiqi-tool：输出文件夹“%1”在要复盘的文件夹“%2”里面
</source>
        <translation>weiqi-tool: the output folder &quot;%1&quot; is inside the folder to review &quot;%2&quot;
</translation>
    </message>
    <message>
        <source>      请 GNU Go 复盘主线的每一手（同时运行几个 GNU Go，默认为处理器数减一；级别默认
      取设置文件 [review] 段的 level，否则为 1），把结果写成 SGF：不在 GNU Go 最好着法
      之中、损失超过 [review] 段 threshold 目（默认 5）的着手加上注释（如“GNU Go 更
      喜欢 R14（+6.2）”）和从更好的一手开始的变化；没有结果的着手注为“没有结果”。
      引擎会 kata-analyze 或 lz-analyze 时，每个局面分析到 --visits 次（默认取 [review]
      段的 visits，否则 400）或 --seconds 秒，着手使自己一方的胜率降低超过 [review] 段
      winrate 个百分点（默认 10）或目差降低超过 points 目（默认 5）的为失着；每手写上
      黑方胜率 SBKV（百分数）和黑方目差 SBKS，如 Sabaki。棋谱的其他变化照样保留。
      标准输出上每个失着一行“mistake 手数 着点 更好的着点 损失”，每个没有结果的着手一行
      “noresult 手数”；标准错误是终端时显示进度。
      第二种写法复盘许多棋谱：文件夹里（含子文件夹）的 .sgf、.qp、.gib 和 .ngf 棋谱都算在内，
      棋谱在 -o 文件夹里写一个复盘过的 SGF，名字随原文件（同名的另加扩展名或所在文件夹）。
      所有棋谱的局面共用 --jobs 个引擎进程。每个文件要么完整写成，要么不写；文件里记着
      原文件内容和复盘设置的摘要，所以中断后再运行只复盘没做完的，原文件或设置改了的
      重新复盘。--shard K/N 按输出文件名的摘要只取 N 份中的第 K 份，供几台机器或作业
      阵列的各个任务分担同一个文件夹。--report 另写 A4 的复盘小册子（PDF）：每局的对局
      信息、形势图、失着表和最大的 N 个失着的棋图（--figures，默认 6）。最后在标准输出
      上总结：棋谱数、双方失着数、没有结果的局面数和没复盘完的棋谱及原因。
      有棋谱没复盘完或有局面没有结果时（单个棋谱也一样），退出状态为 1。
</source>
        <translation>      Has GNU Go review every move of the main line (several GNU Go processes at once, the
      number of processors less one by default; the level is the settings file&apos;s [review]
      level, else 1) and writes the result as SGF: a move not among GNU Go&apos;s best that loses
      more than [review] threshold points (5 by default) gets a comment (&quot;GNU Go prefers R14
      (+6.2)&quot;) and a variation from the better move; a move without a result is marked
      &quot;no result&quot;. With an engine that speaks kata-analyze or lz-analyze, each position is
      analysed to --visits visits ([review] visits, else 400) or --seconds seconds; a move
      that lowers its side&apos;s win rate by more than [review] winrate points of percentage
      (10 by default) or its lead by more than points (5 by default) is a mistake, and every
      move gets Black&apos;s win rate SBKV (a percentage) and Black&apos;s lead SBKS, as Sabaki writes
      them. The record&apos;s other variations are kept. Standard output has a line
      &quot;mistake MOVE POINT BETTER LOSS&quot; for each mistake and &quot;noresult MOVE&quot; for each move
      without a result; progress shows when standard error is a terminal.
      The second form reviews many records: the .sgf and .qp records of the folders given
      (subfolders included) count too; each record gets one reviewed SGF in the -o folder,
      named after its input (where two share a name, with the extension or folder added).
      The positions of all records share --jobs engine processes. Each file is written whole
      or not at all and holds a digest of its input and of the review&apos;s settings, so a run
      started again after an interruption reviews only what is not done, and reviews again
      what changed. --shard K/N takes the K-th of N parts by a digest of the output names,
      so that several machines or the tasks of a job array share one folder. --report also
      writes an A4 review booklet (PDF): each game&apos;s information, a graph of the game, the
      table of mistakes and diagrams of the N biggest mistakes (--figures, 6 by default).
      At the end standard output sums up: records, each side&apos;s mistakes, positions without
      a result and the records not fully reviewed, with the reason.
      When a record was not fully reviewed or a position has no result (with one record
      too), the exit status is 1.
</translation>
    </message>
    <message>
        <source>--width 只用于 SVG 和 PNG 图片；PDF 的页面是 A4</source>
        <translation>--width is for SVG and PNG pictures only; PDF pages are A4</translation>
    </message>
    <message>
        <source>--at %1 超出了棋谱：这个棋谱只有 %2 手</source>
        <translation type="vanished">--at %1 is beyond the record: it has %2 moves</translation>
    </message>
    <message numerus="yes">
        <source>%n 个局面没有结果</source>
        <translation>
            <numerusform>%n position without a result</numerusform>
            <numerusform>%n positions without a result</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>第 %1/%2 份：%n 个棋谱
</source>
        <translation>
            <numerusform>Shard %1/%2: %n record
</numerusform>
            <numerusform>Shard %1/%2: %n records
</numerusform>
        </translation>
    </message>
    <message>
        <source>%1（%2），%3
</source>
        <translation>%1 (%2), %3
</translation>
    </message>
    <message numerus="yes">
        <source>复盘了 %n 个棋谱</source>
        <translation>
            <numerusform>Reviewed %n record</numerusform>
            <numerusform>Reviewed %n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个局面</source>
        <translation>
            <numerusform>%n position</numerusform>
            <numerusform>%n positions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个早已复盘</source>
        <translation>
            <numerusform>%n reviewed before</numerusform>
            <numerusform>%n reviewed before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个局面没有结果
</source>
        <translation>
            <numerusform>%n position without a result
</numerusform>
            <numerusform>%n positions without a result
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个棋谱没有复盘完：
</source>
        <translation>
            <numerusform>%n record not fully reviewed:
</numerusform>
            <numerusform>%n records not fully reviewed:
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>--at %1 超出了棋谱：这个棋谱只有 %n 手</source>
        <translation>
            <numerusform>--at %1 is beyond the record: it has %n move</numerusform>
            <numerusform>--at %1 is beyond the record: it has %n moves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>没有第 %1 条变化线，这个棋谱只有 %n 条</source>
        <translation>
            <numerusform>there is no line %1, this record has %n</numerusform>
            <numerusform>there is no line %1, this record has %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>weiqi-tool：%n 个局面没有结果
</source>
        <translation>
            <numerusform>weiqi-tool: %n position without a result
</numerusform>
            <numerusform>weiqi-tool: %n positions without a result
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>没有第 %1 局，这个文件只有 %n 局</source>
        <translation>
            <numerusform>there is no game %1, this file has %n</numerusform>
            <numerusform>there is no game %1, this file has %n</numerusform>
        </translation>
    </message>
    <message>
        <source>.qp 棋谱只有 %1 路棋盘，这个棋谱是 %2 路：请存为 .sgf</source>
        <translation>a .qp record has only the %1×%1 board, this record is %2×%2: save it as .sgf</translation>
    </message>
    <message>
        <source>--dead 的点“%1”应是“列,行”，列和行都在 1 到 %2 之间</source>
        <translation>the point &quot;%1&quot; of --dead should be &quot;COLUMN,ROW&quot;, both between 1 and %2</translation>
    </message>
    <message>
        <source>      按“下一步”把每个棋谱从头走到底，输出 N 行棋盘（&apos;.&apos; 空，&apos;X&apos; 黑，&apos;O&apos; 白；
      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和
      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前
      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。
      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先
      排列，主线为第 1 条。
</source>
        <translation>      Plays each record from the start to the end as &quot;Next&quot; does and prints the board
      in N lines of N (&apos;.&apos; empty, &apos;X&apos; Black, &apos;O&apos; White; line 1 at the top, each line from
      column 1), then &quot;captures BLACK-CAPTURES WHITE-CAPTURES&quot; and &quot;moves MOVES-ON-BOARD&quot;
      (fewer than the record&apos;s moves when a move cannot be played). With several files,
      each result is preceded by a line &quot;file NAME&quot;; a file that cannot be loaded is
      reported on standard error, the others are printed as usual.
      --line K follows the K-th line instead of the main line: the paths from the root to
      each leaf, depth first, the main line being the first.
</translation>
    </message>
    <message>
        <source>      走完棋谱后做“分析”，输出形势估计：N 行，每行 N 个以空格分隔的整数，
      正数属黑，负数属白，第 1 行在上。
</source>
        <translation>      Plays the record to the end, runs &quot;Analyse&quot; and prints the position estimate:
      N lines of N whole numbers separated by spaces, positive for Black, negative for
      White, line 1 at the top.
</translation>
    </message>
    <message>
        <source>      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”
      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目
      （数目时加上提子数）。列和行都是 1 到 N，列从左数，行从上数。最后一行是
      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，
      否则取棋谱的 KM，否则为 7.5（日本规则为 6.5）。
      --rules 按规则计算，找出双活和单官：chinese 数子（活子和围住的点，双活的子
      和眼也算），japanese 数目（围住的点、死子两倍加提子，双活里不算目）；双活的
      公气和单官都不归任何一方。结果为目数之差减贴目。先输出“rules 规则”，
      在 black 和 white 之后是“seki 双活的棋块数”和“dame 单官数”。既不给 --by 也不
      给 --rules 时按棋谱的 RU 计算。--dead auto 请设置文件中的计算机引擎
      （GNU Go 的 final_status_list）指出死子。
</source>
        <translation>      Plays the record to the end, marks the whole group through each given point as dead
      (given again, the mark is taken off), counts as &quot;Count&quot; does and prints
      &quot;black BLACK-TOTAL&quot; and &quot;white WHITE-TOTAL&quot;. stones counts stones, points counts
      points (captures added). Columns and rows run from 1 to N, columns from the left,
      rows from the top. The last line is &quot;result RESULT TEXT&quot;: the result as SGF&apos;s RE
      writes it (&quot;B+3.5&quot;, &quot;0&quot; for a draw), with the komi of --komi, else the record&apos;s KM,
      else 7.5 (6.5 with Japanese rules).
      --rules counts by the rules and finds seki and dame: chinese counts area (living
      stones and the points they surround, seki stones and eyes too), japanese counts
      territory (surrounded points, dead stones twice and captures, no points in seki);
      the shared liberties of seki and the dame belong to nobody. The result is the
      difference less the komi. &quot;rules RULES&quot; comes first, and after black and white
      &quot;seki GROUPS-IN-SEKI&quot; and &quot;dame DAME&quot;. With neither --by nor --rules the record&apos;s
      RU decides. --dead auto asks the engine of the settings file (GNU Go&apos;s
      final_status_list) for the dead stones.
</translation>
    </message>
</context>
<context>
    <name>weiqi::BookOutput</name>
    <message>
        <source>无法生成页面</source>
        <translation>cannot make the page</translation>
    </message>
    <message>
        <source>无法开始打印</source>
        <translation>cannot start printing</translation>
    </message>
    <message>
        <source>打印机没有接受打印作业</source>
        <translation>the printer did not accept the job</translation>
    </message>
    <message>
        <source>围棋</source>
        <translation>Weiqi</translation>
    </message>
    <message>
        <source>图片宽度须为正数</source>
        <translation>the picture&apos;s width must be positive</translation>
    </message>
</context>
<context>
    <name>weiqi::BookPrinting</name>
    <message>
        <source>打印棋谱</source>
        <translation>Print record</translation>
    </message>
    <message>
        <source>棋谱</source>
        <translation>record</translation>
    </message>
    <message>
        <source>无法保存文件 %1：%2</source>
        <translation>Cannot save the file %1: %2</translation>
    </message>
    <message>
        <source>打印失败：%1</source>
        <translation>Printing failed: %1</translation>
    </message>
    <message>
        <source>没有安装打印机，或没有设定默认打印机。是否把棋谱保存为 PDF 文件？</source>
        <translation>No printer is installed, or no default printer is set. Save the record as a PDF file?</translation>
    </message>
    <message>
        <source>保存为 PDF 文件</source>
        <translation>Save as PDF file</translation>
    </message>
    <message>
        <source>PDF 文件(*.pdf)|*.pdf</source>
        <translation>PDF files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>导出棋谱</source>
        <translation>Export record</translation>
    </message>
    <message>
        <source>PDF 文件(*.pdf)|*.pdf|SVG 图片(*.svg)|*.svg|PNG 图片(*.png)|*.png</source>
        <translation>PDF files (*.pdf)|*.pdf|SVG pictures (*.svg)|*.svg|PNG pictures (*.png)|*.png</translation>
    </message>
    <message>
        <source>文件名须以 .pdf、.svg 或 .png 结尾</source>
        <translation>the file name must end in .pdf, .svg or .png</translation>
    </message>
</context>
<context>
    <name>weiqi::EngineLibrary</name>
    <message>
        <source>计算机引擎库“%1”的路径不是绝对路径，不予装入。</source>
        <translation>The path of the computer&apos;s engine library &quot;%1&quot; is not absolute; it is not loaded.</translation>
    </message>
    <message>
        <source>找不到计算机引擎库“%1”。</source>
        <translation>The computer&apos;s engine library &quot;%1&quot; cannot be found.</translation>
    </message>
    <message>
        <source>无法装入计算机引擎库“%1”：%2</source>
        <translation>Cannot load the computer&apos;s engine library &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>计算机引擎库“%1”中没有函数 %2。</source>
        <translation>The computer&apos;s engine library &quot;%1&quot; has no function %2.</translation>
    </message>
</context>
<context>
    <name>weiqi::EngineLoop</name>
    <message>
        <source>无法为计算机引擎开启线程，引擎循环已停止。</source>
        <translation>Cannot start a thread for the computer&apos;s engine; the computer has stopped playing.</translation>
    </message>
    <message>
        <source>计算机认输。</source>
        <translation type="vanished">The computer resigns.</translation>
    </message>
    <message>
        <source>计算机停一手。</source>
        <translation type="vanished">The computer passes.</translation>
    </message>
    <message>
        <source>计算机没有给出着法。请检查计算机引擎能否运行，以及设置文件中 [engine] 段的 command。</source>
        <translation type="vanished">The computer gave no move. Check that the computer&apos;s engine can run, and the command in the [engine] section of the settings file.</translation>
    </message>
    <message>
        <source>计算机给出的着点（第 %1 列，第 %2 行）不能下，引擎循环已停止。</source>
        <translation>The computer&apos;s move (column %1, row %2) cannot be played; the computer has stopped playing.</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>计算机没有给出着法%1。请检查计算机引擎能否运行，以及设置文件中 [engine] 段的 command。</source>
        <translation>The computer gave no move%1. Check that the computer&apos;s engine can run, and the command in the [engine] section of the settings file.</translation>
    </message>
    <message>
        <source>计算机给出的着点 %1 不能下，引擎循环已停止。</source>
        <translation>The computer&apos;s move %1 cannot be played; the computer has stopped playing.</translation>
    </message>
    <message>
        <source>（第 %1 列，第 %2 行）</source>
        <translation>(column %1, row %2)</translation>
    </message>
    <message>
        <source>计算机给出的让子位置“%1”不能用</source>
        <translation>the handicap points the computer gave, &quot;%1&quot;, cannot be used</translation>
    </message>
    <message>
        <source>无法为计算机引擎开启线程</source>
        <translation>no thread could be started for the computer engine</translation>
    </message>
</context>
<context>
    <name>weiqi::EnginesDialog</name>
    <message>
        <source>计算机引擎</source>
        <translation>Engines</translation>
    </message>
    <message>
        <source>如 /usr/games/gnugo --mode gtp --level 5</source>
        <translation>e.g. /usr/games/gnugo --mode gtp --level 5</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>命令：</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>试用</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>启动这个命令的引擎，问它的名字、版本和它列出的命令</source>
        <translation>Starts the engine of this command and asks its name, its version and the commands it lists</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>没有添加：%1</source>
        <translation>Not added: %1</translation>
    </message>
    <message>
        <source>已添加引擎“%1”</source>
        <translation>The engine &quot;%1&quot; was added</translation>
    </message>
    <message>
        <source>已删除引擎“%1”</source>
        <translation>The engine &quot;%1&quot; was removed</translation>
    </message>
    <message>
        <source>请先写出引擎的命令</source>
        <translation>Write the engine&apos;s command first</translation>
    </message>
    <message>
        <source>正在试用“%1”…</source>
        <translation>Trying &quot;%1&quot;…</translation>
    </message>
    <message>
        <source>引擎不能用：%1</source>
        <translation>The engine cannot be used: %1</translation>
    </message>
    <message>
        <source>名字：%1
版本：%2
它列出的命令（%3 个）：
%4</source>
        <translation>Name: %1
Version: %2
The commands it lists (%3):
%4</translation>
    </message>
</context>
<context>
    <name>weiqi::FolderReview</name>
    <message>
        <source>，还要不到 1 分钟</source>
        <translation>, under a minute left</translation>
    </message>
    <message>
        <source>，还要约 %1 分钟</source>
        <translation>, about %1 min left</translation>
    </message>
    <message>
        <source>正在找棋谱…</source>
        <translation>Looking for records…</translation>
    </message>
    <message>
        <source>正在停止…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>已复盘 %1/%2 局，局面 %3/%4</source>
        <translation>Reviewed %1/%2 games, positions %3/%4</translation>
    </message>
    <message>
        <source>失着 黑 %1 个，白 %2 个</source>
        <translation>mistakes: Black %1, White %2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1：早已复盘，%2</source>
        <translation>%1: reviewed before, %2</translation>
    </message>
    <message>
        <source>%1：没有复盘完：%2</source>
        <translation>%1: not fully reviewed: %2</translation>
    </message>
    <message>
        <source>%1：已停止</source>
        <translation>%1: stopped</translation>
    </message>
    <message>
        <source>无法启动 %1：%2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
    <message>
        <source>已停止。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>已停止。
%1</source>
        <translation>Stopped.
%1</translation>
    </message>
</context>
<context>
    <name>weiqi::FolderReviewWindow</name>
    <message>
        <source>复盘文件夹</source>
        <translation>Review a folder</translation>
    </message>
    <message>
        <source>复盘过的棋谱</source>
        <translation>Reviewed records</translation>
    </message>
    <message>
        <source>单击一个复盘过的棋谱，在主窗口里打开它</source>
        <translation>Click a reviewed record to open it in the main window</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>weiqi::Form1</name>
    <message>
        <source>所有文件(*.*)|*.*|棋谱(*.qp)|*.qp|SGF 棋谱(*.sgf)|*.sgf</source>
        <translation type="vanished">All files (*.*)|*.*|Records (*.qp)|*.qp|SGF records (*.sgf)|*.sgf</translation>
    </message>
    <message>
        <source>围棋</source>
        <translation>Weiqi</translation>
    </message>
    <message>
        <source>黑棋：</source>
        <translation>Black:</translation>
    </message>
    <message>
        <source>提子：</source>
        <translation>Captures:</translation>
    </message>
    <message>
        <source>白棋：</source>
        <translation>White:</translation>
    </message>
    <message>
        <source>手数：</source>
        <translation>Move:</translation>
    </message>
    <message>
        <source>人</source>
        <translation>Human</translation>
    </message>
    <message>
        <source>计算机</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>装入</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>分析</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>悔棋</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>回归棋谱</source>
        <translation>Back to record</translation>
    </message>
    <message>
        <source>重新开始</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>打印棋谱</source>
        <translation>Print record</translation>
    </message>
    <message>
        <source>显示步数</source>
        <translation>Move numbers</translation>
    </message>
    <message>
        <source>数子数目</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>官网</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>无法打开棋谱文件“%1”：%2</source>
        <translation type="vanished">Cannot open the record file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>“%1”太大，不是棋谱文件。</source>
        <translation type="vanished">&quot;%1&quot; is too large to be a record file.</translation>
    </message>
    <message>
        <source>无法装入棋谱“%1”：%2</source>
        <translation type="vanished">Cannot load the record &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法装入棋谱“%1”：第 %2 行：%3</source>
        <translation type="vanished">Cannot load the record &quot;%1&quot;: line %2: %3</translation>
    </message>
    <message>
        <source>围棋-</source>
        <translation type="vanished">Weiqi - </translation>
    </message>
    <message>
        <source>无法保存棋谱“%1”：%2</source>
        <translation type="vanished">Cannot save the record &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>尚未设置官网地址。
请在设置文件“%1”的 [web] 段中写入 address=网址。</source>
        <translation type="vanished">No website address is set yet.
Write address=URL in the [web] section of the settings file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>官网地址“%1”不是 http 或 https 网址，不予打开。</source>
        <translation type="vanished">The website address &quot;%1&quot; is not an http or https address; it is not opened.</translation>
    </message>
    <message>
        <source>无法打开网址“%1”。</source>
        <translation type="vanished">Cannot open the address &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>棋谱 %1 手</source>
        <translation type="vanished">%1 moves</translation>
    </message>
    <message>
        <source>这个棋谱有变化图，本程序不保存变化图。
只保存主线吗？</source>
        <translation type="vanished">This record has variations, which this program does not save.
Save the main line only?</translation>
    </message>
    <message>
        <source>停一手</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>认输</source>
        <translation>Resign</translation>
    </message>
    <message>
        <source>黑棋认输吗？</source>
        <translation type="vanished">Does Black resign?</translation>
    </message>
    <message>
        <source>白棋认输吗？</source>
        <translation type="vanished">Does White resign?</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>复盘</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>研究</source>
        <translation>Study</translation>
    </message>
    <message>
        <source>对局的消息</source>
        <translation>Game messages</translation>
    </message>
    <message>
        <source>黑棋</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白棋</source>
        <translation>White</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>棋盘有键盘焦点时（Tab 或 F6）：方向键移动光标，回车或空格在光标处落子，Esc 把按键交还棋谱</source>
        <translation>While the board has the keyboard focus (Tab or F6): the arrow keys move the cursor, Enter or Space plays at the cursor, Esc gives the keys back to the record</translation>
    </message>
    <message>
        <source>鼠标滚轮：在棋盘上向下滚是棋谱的下一手，向上滚是上一手</source>
        <translation>Mouse wheel over the board: down is the record&apos;s next move, up the previous one</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>没有找到 GNU Go</source>
        <translation>GNU Go not found</translation>
    </message>
    <message>
        <source>围棋 %1

计算机对手：%2（GNU 通用公共许可证第 3 版或更新版本；作为单独的程序运行）
界面：Qt %3（GNU 宽通用公共许可证第 3 版）
图片和声音由本程序自己的生成器制作。</source>
        <translation>Weiqi %1

Computer opponent: %2 (GNU General Public License, version 3 or later; run as a separate program)
Interface: Qt %3 (GNU Lesser General Public License, version 3)
Pictures and sounds are made by the program&apos;s own generator.</translation>
    </message>
    <message>
        <source>关于围棋</source>
        <translation>About Weiqi</translation>
    </message>
    <message>
        <source>%1 黑</source>
        <translation>%1, black</translation>
    </message>
    <message>
        <source>%1 白</source>
        <translation>%1, white</translation>
    </message>
    <message>
        <source>%1 空</source>
        <translation>%1, empty</translation>
    </message>
    <message>
        <source>黑 %1</source>
        <translation>Black %1</translation>
    </message>
    <message>
        <source>白 %1</source>
        <translation>White %1</translation>
    </message>
    <message numerus="yes">
        <source>提 %n 子</source>
        <translation>
            <numerusform>%n stone captured</numerusform>
            <numerusform>%n stones captured</numerusform>
        </translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>棋盘：方向键移动光标，回车或空格落子，Esc 离开棋盘</source>
        <translation>Board: the arrow keys move the cursor, Enter or Space plays, Esc leaves the board</translation>
    </message>
    <message>
        <source>手数 %1</source>
        <translation>Moves %1</translation>
    </message>
    <message>
        <source>黑方提子 %1</source>
        <translation>Captured by Black %1</translation>
    </message>
    <message>
        <source>白方提子 %1</source>
        <translation>Captured by White %1</translation>
    </message>
    <message>
        <source>黑方用时 %1</source>
        <translation>Black&apos;s clock %1</translation>
    </message>
    <message>
        <source>白方用时 %1</source>
        <translation>White&apos;s clock %1</translation>
    </message>
    <message>
        <source>游戏(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>棋谱(&amp;R)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>新对局：选择双方、让子、贴目和用时</source>
        <translation>New game: choose the players, handicap, komi and time</translation>
    </message>
    <message>
        <source>让计算机开始下它那一方的棋</source>
        <translation>Let the computer start playing its side</translation>
    </message>
    <message>
        <source>让计算机停下</source>
        <translation>Stop the computer</translation>
    </message>
    <message>
        <source>轮到的一方停一手；连续两次停一手对局结束</source>
        <translation>The side to move passes; two passes in a row end the game</translation>
    </message>
    <message>
        <source>轮到的一方认输</source>
        <translation>The side to move resigns</translation>
    </message>
    <message>
        <source>数子或数目，算出结果</source>
        <translation>Count by stones or by points and give the result</translation>
    </message>
    <message>
        <source>在棋盘上显示或去掉形势分析</source>
        <translation>Show or hide the position&apos;s analysis on the board</translation>
    </message>
    <message>
        <source>请 GNU Go 给出轮到的一方最好的着法</source>
        <translation>Ask GNU Go for the best moves of the side to move</translation>
    </message>
    <message>
        <source>请 GNU Go 复盘，列出失着</source>
        <translation>Have GNU Go review the game and list the mistakes</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>打开棋谱文件（SGF 或 .qp）</source>
        <translation>Open a record file (SGF or .qp)</translation>
    </message>
    <message>
        <source>把对局保存为棋谱文件</source>
        <translation>Save the game as a record file</translation>
    </message>
    <message>
        <source>打印棋谱，或导出为 PDF、SVG、PNG</source>
        <translation>Print the record, or export it as PDF, SVG or PNG</translation>
    </message>
    <message>
        <source>对局信息…</source>
        <translation>Game information…</translation>
    </message>
    <message>
        <source>修改棋谱的对局信息</source>
        <translation>Edit the record&apos;s game information</translation>
    </message>
    <message>
        <source>棋谱的下一手</source>
        <translation>The record&apos;s next move</translation>
    </message>
    <message>
        <source>棋谱的上一手</source>
        <translation>The record&apos;s previous move</translation>
    </message>
    <message>
        <source>到开头</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>到棋谱的开头</source>
        <translation>To the start of the record</translation>
    </message>
    <message>
        <source>到结尾</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>到这条变化线的末尾</source>
        <translation>To the end of this line</translation>
    </message>
    <message>
        <source>下一个变化</source>
        <translation>Next variation</translation>
    </message>
    <message>
        <source>选这一手之后的下一个变化</source>
        <translation>Choose the next variation after this move</translation>
    </message>
    <message>
        <source>上一个变化</source>
        <translation>Previous variation</translation>
    </message>
    <message>
        <source>选这一手之后的上一个变化</source>
        <translation>Choose the previous variation after this move</translation>
    </message>
    <message>
        <source>回到离开棋谱的地方</source>
        <translation>Back to where the game left the record</translation>
    </message>
    <message>
        <source>收回最后一手</source>
        <translation>Take back the last move</translation>
    </message>
    <message>
        <source>用键盘下棋</source>
        <translation>Play by keyboard</translation>
    </message>
    <message>
        <source>方向键移动棋盘上的光标，回车或空格落子，Esc 离开棋盘</source>
        <translation>The arrow keys move the cursor on the board, Enter or Space plays, Esc leaves the board</translation>
    </message>
    <message>
        <source>在棋子上显示或去掉手数</source>
        <translation>Show or hide the move numbers on the stones</translation>
    </message>
    <message>
        <source>按键…</source>
        <translation>Keys…</translation>
    </message>
    <message>
        <source>列出所有按键</source>
        <translation>List every key</translation>
    </message>
    <message>
        <source>在浏览器中打开官网</source>
        <translation>Open the web site in the browser</translation>
    </message>
    <message>
        <source>关于围棋…</source>
        <translation>About Weiqi…</translation>
    </message>
    <message>
        <source>版本、GNU Go 的版本和许可证</source>
        <translation>Version, GNU Go&apos;s version and the licences</translation>
    </message>
    <message>
        <source>开始或停止研究：会分析的引擎在棋盘上不断显示候选着法，GNU Go 给出提示</source>
        <translation>Start or stop the study: an engine that analyses keeps showing its candidates on the board; GNU Go gives its hint</translation>
    </message>
    <message numerus="yes">
        <source>棋谱 %n 手</source>
        <translation>
            <numerusform>%n move</numerusform>
            <numerusform>%n moves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>黑方还剩 %n 秒</source>
        <translation>
            <numerusform>Black: %n second left</numerusform>
            <numerusform>Black: %n seconds left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>白方还剩 %n 秒</source>
        <translation>
            <numerusform>White: %n second left</numerusform>
            <numerusform>White: %n seconds left</numerusform>
        </translation>
    </message>
    <message>
        <source>复盘文件夹…</source>
        <translation>Review Folder…</translation>
    </message>
    <message>
        <source>请 GNU Go 在后台复盘一个文件夹里的每个棋谱，复盘后的棋谱放进另一个文件夹</source>
        <translation>Have GNU Go review every record of a folder in the background, the reviewed records going into another folder</translation>
    </message>
</context>
<context>
    <name>weiqi::GameController</name>
    <message>
        <source>所有文件(*.*)|*.*|棋谱(*.qp)|*.qp|SGF 棋谱(*.sgf)|*.sgf</source>
        <translation>All files (*.*)|*.*|Records (*.qp)|*.qp|SGF records (*.sgf)|*.sgf</translation>
    </message>
    <message>
        <source>围棋</source>
        <translation>Weiqi</translation>
    </message>
    <message>
        <source>装入</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>无法装入棋谱“%1”：%2</source>
        <translation>Cannot load the record &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>“%1”太大，不是棋谱文件。</source>
        <translation>&quot;%1&quot; is too large to be a record file.</translation>
    </message>
    <message>
        <source>无法装入棋谱“%1”：第 %2 行：%3</source>
        <translation>Cannot load the record &quot;%1&quot;: line %2: %3</translation>
    </message>
    <message>
        <source>围棋-</source>
        <translation>Weiqi - </translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>这个棋谱有变化图，本程序不保存变化图。
只保存主线吗？</source>
        <translation type="vanished">This record has variations, which this program does not save.
Save the main line only?</translation>
    </message>
    <message>
        <source>无法保存棋谱“%1”：%2</source>
        <translation>Cannot save the record &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>尚未设置官网地址。
请在设置文件“%1”的 [web] 段中写入 address=网址。</source>
        <translation>No website address is set yet.
Write address=URL in the [web] section of the settings file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>官网</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>官网地址“%1”不是 http 或 https 网址，不予打开。</source>
        <translation>The website address &quot;%1&quot; is not an http or https address; it is not opened.</translation>
    </message>
    <message>
        <source>无法打开网址“%1”。</source>
        <translation>Cannot open the address &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>黑棋认输吗？</source>
        <translation>Does Black resign?</translation>
    </message>
    <message>
        <source>白棋认输吗？</source>
        <translation>Does White resign?</translation>
    </message>
    <message>
        <source>认输</source>
        <translation>Resign</translation>
    </message>
    <message>
        <source>这个棋谱还有盘上这一路之外的变化或着手，.qp 棋谱只能保存盘上这一路。
只保存盘上这一路吗？</source>
        <translation>This record holds variations or moves besides the line on the board, and a .qp record can hold that line only.
Save the line on the board only?</translation>
    </message>
    <message>
        <source>计算机没有给出让子的位置（%1），没有开始新对局。</source>
        <translation>The computer gave no handicap points (%1); no new game was started.</translation>
    </message>
    <message>
        <source>请在棋盘上放置让子：还有 %1 子</source>
        <translation>Place the handicap stones on the board: %1 to go</translation>
    </message>
    <message>
        <source>黑领先约 %1 目（%2）</source>
        <translation>Black leads by about %1 points (%2)</translation>
    </message>
    <message>
        <source>白领先约 %1 目（%2）</source>
        <translation>White leads by about %1 points (%2)</translation>
    </message>
    <message>
        <source>双方相当（%1）</source>
        <translation>Even (%1)</translation>
    </message>
    <message>
        <source>计算机引擎没有给出提示</source>
        <translation>The computer engine gave no hint</translation>
    </message>
    <message>
        <source>%1. %2  %3</source>
        <translation>%1. %2  %3</translation>
    </message>
    <message>
        <source>GNU Go 认为已没有值得下的地方</source>
        <translation>GNU Go sees nothing left worth a move</translation>
    </message>
    <message>
        <source>GNU Go 的提示：</source>
        <translation>GNU Go&apos;s hint:</translation>
    </message>
    <message>
        <source>复盘没有结果：找不到 GNU Go，或它没有回答。</source>
        <translation>The review has no result: GNU Go was not found, or it did not answer.</translation>
    </message>
    <message>
        <source>复盘</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>第 %1 手 %2：%3</source>
        <translation>Move %1 %2: %3</translation>
    </message>
    <message>
        <source>更好的下法：%1</source>
        <translation>Better: %1</translation>
    </message>
    <message>
        <source>停一手</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>删除变化“%1”和它后面的全部着手与注释吗？</source>
        <translation>Delete the variation “%1” with all its moves and comments?</translation>
    </message>
    <message>
        <source>删除变化</source>
        <translation>Delete variation</translation>
    </message>
    <message>
        <source>上次未保存的对局无法恢复（%1），已删除。</source>
        <translation>The unsaved game of the last session could not be restored (%1) and was removed.</translation>
    </message>
    <message>
        <source>上次的对局没有保存，要恢复吗？</source>
        <translation>The last game was not saved. Restore it?</translation>
    </message>
    <message>
        <source>自动保存失败：无法写入 %1（%2）。对局照常进行，每次改动都会再试。</source>
        <translation>Autosave failed: cannot write to %1 (%2). The game goes on; every change tries again.</translation>
    </message>
    <message>
        <source>注意：能恢复的是 %1 时的对局；窗口最后一次改动在 %2，之后的改动没能保存。</source>
        <translation>Note: the game can be restored as it was at %1; the window last changed at %2, and the changes after %1 could not be saved.</translation>
    </message>
    <message>
        <source>棋谱 %1，第 %2 手</source>
        <translation>record %1, move %2</translation>
    </message>
    <message>
        <source>（无名）</source>
        <translation>(unnamed)</translation>
    </message>
    <message>
        <source>对局，%1 手</source>
        <translation type="vanished">game, %1 moves</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1&#x3000;（之后的改动没能保存，最后改动在 %2）</source>
        <translation>%1  (later changes could not be saved; last change at %2)</translation>
    </message>
    <message>
        <source>第 %1 手：%2</source>
        <translation>Move %1: %2</translation>
    </message>
    <message>
        <source>计算机引擎不能研究这个局面</source>
        <translation>The engine cannot study this position</translation>
    </message>
    <message>
        <source>SGF 棋谱(*.sgf)|*.sgf|棋谱(*.qp)|*.qp|所有文件(*.*)|*.*</source>
        <translation type="vanished">SGF records (*.sgf)|*.sgf|Records (*.qp)|*.qp|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>SGF 棋谱(*.sgf)|*.sgf|棋谱(*.qp)|*.qp|Tygem 与 WBaduk 棋谱(*.gib *.ngf)|*.gib *.ngf|所有文件(*.*)|*.*</source>
        <translation>SGF records (*.sgf)|*.sgf|Records (*.qp)|*.qp|Tygem and WBaduk records (*.gib *.ngf)|*.gib *.ngf|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>无法装入棋谱“%1”：第 %2 局：%3</source>
        <translation>Cannot load the record “%1”: game %2: %3</translation>
    </message>
    <message>
        <source>无法保存棋谱“%1”：本程序只读 Tygem（.gib）和 WBaduk（.ngf）的棋谱，请保存为 .sgf 或 .qp。</source>
        <translation>Cannot save the record “%1”: this program only reads Tygem (.gib) and WBaduk (.ngf) records; save it as .sgf or .qp.</translation>
    </message>
    <message>
        <source>引擎列表中没有“%1”，改用默认引擎</source>
        <translation>The engine list has no &quot;%1&quot;; the default engine plays</translation>
    </message>
    <message>
        <source>”“</source>
        <translation>&quot;, &quot;</translation>
    </message>
    <message>
        <source>引擎库不能试用引擎</source>
        <translation>The engine library cannot try engines</translation>
    </message>
    <message>
        <source>计算机引擎没有给出提示：%1</source>
        <translation>The computer engine gave no hint: %1</translation>
    </message>
    <message>
        <source>复盘哪个文件夹里的棋谱</source>
        <translation>Which folder of records to review</translation>
    </message>
    <message>
        <source>复盘后的棋谱放在哪个文件夹</source>
        <translation>Which folder the reviewed records go into</translation>
    </message>
    <message>
        <source>默认引擎</source>
        <translation>Default engine</translation>
    </message>
    <message>
        <source>%1 认为已没有值得下的地方</source>
        <translation>%1 sees nothing left worth playing</translation>
    </message>
    <message>
        <source>%1 的提示：</source>
        <translation>%1&apos;s hint:</translation>
    </message>
    <message numerus="yes">
        <source>对局，%n 手</source>
        <translation>
            <numerusform>game, %n move</numerusform>
            <numerusform>game, %n moves</numerusform>
        </translation>
    </message>
    <message>
        <source>计算机引擎不能研究这个局面：%1</source>
        <translation>The engine cannot study this position: %1</translation>
    </message>
    <message>
        <source>计算机引擎没有给出形势估计</source>
        <translation>The engine gave no score estimate</translation>
    </message>
    <message>
        <source>计算机引擎没有给出形势估计：%1</source>
        <translation>The engine gave no score estimate: %1</translation>
    </message>
    <message>
        <source>复盘没有结果：%1</source>
        <translation>The review has no result: %1</translation>
    </message>
    <message>
        <source>这盘棋是 %1 路棋盘，.qp 棋谱只能保存 %2 路棋盘。
改为保存 SGF 棋谱“%3”吗？</source>
        <translation>This game is on a %1×%1 board; a .qp record holds only the %2×%2 board.
Save it as the SGF record &quot;%3&quot; instead?</translation>
    </message>
    <message numerus="yes">
        <source>上次有 %n 个窗口的对局一次也没能自动保存，无法恢复（最后改动在 %1）。</source>
        <translation>
            <numerusform>The game of %n window could not be autosaved even once last time and cannot be restored (its last change at %1).</numerusform>
            <numerusform>The games of %n windows could not be autosaved even once last time and cannot be restored (their last changes at %1).</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>weiqi::GameInfoDialog</name>
    <message>
        <source>棋局信息</source>
        <translation>Game information</translation>
    </message>
    <message>
        <source>例如 7.5</source>
        <translation>e.g. 7.5</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>weiqi::NewGameDialog</name>
    <message>
        <source>新对局</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白方</source>
        <translation>White</translation>
    </message>
    <message>
        <source>人</source>
        <translation>Human</translation>
    </message>
    <message>
        <source>计算机</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>棋手：</source>
        <translation>Player:</translation>
    </message>
    <message>
        <source>计算机级别：</source>
        <translation>Computer level:</translation>
    </message>
    <message>
        <source>姓名：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>让子与贴目</source>
        <translation>Handicap and komi</translation>
    </message>
    <message>
        <source>不让子</source>
        <translation>No handicap</translation>
    </message>
    <message>
        <source>%1 子</source>
        <translation>%1 stones</translation>
    </message>
    <message>
        <source>自由放置</source>
        <translation>Free placement</translation>
    </message>
    <message>
        <source>不放在星位上：黑方是人时由人在棋盘上放置，黑方是计算机时由计算机选择位置</source>
        <translation>Not on the star points: placed on the board by Black when a person plays Black, chosen by the computer when it does</translation>
    </message>
    <message>
        <source>让子：</source>
        <translation>Handicap:</translation>
    </message>
    <message>
        <source>贴目：</source>
        <translation>Komi:</translation>
    </message>
    <message>
        <source>用时</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>不计时</source>
        <translation>No clock</translation>
    </message>
    <message>
        <source>基本用时加读秒</source>
        <translation>Main time and byo-yomi</translation>
    </message>
    <message>
        <source>基本用时加加拿大读秒</source>
        <translation>Main time and Canadian byo-yomi</translation>
    </message>
    <message>
        <source> 分钟</source>
        <translation> min</translation>
    </message>
    <message>
        <source> 次</source>
        <translation> periods</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source> 手</source>
        <translation> stones</translation>
    </message>
    <message>
        <source>计时：</source>
        <translation>Clock:</translation>
    </message>
    <message>
        <source>基本用时：</source>
        <translation>Main time:</translation>
    </message>
    <message>
        <source>读秒次数：</source>
        <translation>Periods:</translation>
    </message>
    <message>
        <source>每次读秒：</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>每段手数：</source>
        <translation>Stones per block:</translation>
    </message>
    <message>
        <source>每段用时：</source>
        <translation>Block:</translation>
    </message>
    <message>
        <source>中国规则（数子）</source>
        <translation>Chinese rules (area)</translation>
    </message>
    <message>
        <source>日本规则（数目）</source>
        <translation>Japanese rules (territory)</translation>
    </message>
    <message>
        <source>中国规则数活子和围住的点；日本规则数围住的点、死子和提子，双活里不算目</source>
        <translation>Chinese rules count live stones and surrounded points; Japanese rules count surrounded points, dead stones and prisoners, with no territory inside a seki</translation>
    </message>
    <message>
        <source>规则：</source>
        <translation>Rules: </translation>
    </message>
    <message>
        <source>引擎…</source>
        <translation>Engines…</translation>
    </message>
    <message>
        <source>添加、删除和试用计算机引擎</source>
        <translation>Add, remove and try engines</translation>
    </message>
    <message>
        <source>引擎：</source>
        <translation>Engine:</translation>
    </message>
    <message>
        <source>默认引擎</source>
        <translation>Default engine</translation>
    </message>
    <message>
        <source>这个引擎没有列出 level 命令：不能设定它的级别</source>
        <translation>This engine does not list the level command: its level cannot be set</translation>
    </message>
    <message>
        <source>棋盘</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>%1 路</source>
        <translation>%1 × %1</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source> 路</source>
        <translation> lines</translation>
    </message>
    <message>
        <source>%1 到 %2 路的方形棋盘</source>
        <translation>A square board of %1 to %2 lines</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>其他大小：</source>
        <translation>Other size:</translation>
    </message>
</context>
<context>
    <name>weiqi::NewGameSetup</name>
    <message>
        <source>棋手</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>GNU Go 3.8 (级别 %1)</source>
        <translation>GNU Go 3.8 (level %1)</translation>
    </message>
    <message>
        <source>%1 (级别 %2)</source>
        <translation>%1 (level %2)</translation>
    </message>
</context>
<context>
    <name>weiqi::PrintFlow</name>
    <message>
        <source>打印棋谱</source>
        <translation>Print record</translation>
    </message>
    <message>
        <source>棋谱</source>
        <translation>record</translation>
    </message>
    <message>
        <source>打印失败：%1</source>
        <translation>Printing failed: %1</translation>
    </message>
    <message>
        <source>没有安装打印机，或没有设定默认打印机。是否把棋谱页面保存为 PDF 文件？</source>
        <translation>No printer is installed, or no default printer is set. Save the record page as a PDF file?</translation>
    </message>
    <message>
        <source>保存为 PDF 文件</source>
        <translation>Save as PDF file</translation>
    </message>
    <message>
        <source>PDF 文件(*.pdf)|*.pdf</source>
        <translation>PDF files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>无法保存 PDF 文件 %1：%2</source>
        <translation>Cannot save the PDF file %1: %2</translation>
    </message>
</context>
<context>
    <name>weiqi::PrintQuestion</name>
    <message>
        <source>打印棋谱</source>
        <translation>Print record</translation>
    </message>
    <message>
        <source>每谱 100 手</source>
        <translation>100 moves a figure</translation>
    </message>
    <message>
        <source>每谱 50 手</source>
        <translation>50 moves a figure</translation>
    </message>
    <message>
        <source>全局一谱</source>
        <translation>The whole game in one figure</translation>
    </message>
    <message>
        <source>每谱 %1 手</source>
        <translation>%1 moves a figure</translation>
    </message>
    <message>
        <source>棋谱分谱：</source>
        <translation>Figures:</translation>
    </message>
    <message>
        <source>当前局面</source>
        <translation>The position on the board</translation>
    </message>
    <message>
        <source>当前一谱</source>
        <translation>The figure of the last move</translation>
    </message>
    <message>
        <source>导出图片（SVG、PNG）：</source>
        <translation>Exported picture (SVG, PNG):</translation>
    </message>
    <message>
        <source> 像素</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>图片宽度：</source>
        <translation>Picture width:</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>weiqi::Printing</name>
    <message>
        <source>CUPS 拒绝了作业</source>
        <translation>CUPS refused the job</translation>
    </message>
    <message>
        <source>没有可打印的页面</source>
        <translation>there is no page to print</translation>
    </message>
    <message>
        <source>打印机“%1”不可用</source>
        <translation>the printer &quot;%1&quot; is not available</translation>
    </message>
    <message>
        <source>无法在打印机“%1”上开始打印</source>
        <translation>cannot start printing on the printer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>打印机“%1”没有接受打印作业</source>
        <translation>the printer &quot;%1&quot; did not accept the print job</translation>
    </message>
    <message>
        <source>打印机“%1”没有接受打印作业：%2</source>
        <translation>the printer &quot;%1&quot; did not accept the print job: %2</translation>
    </message>
    <message>
        <source>没有可保存的页面</source>
        <translation>there is no page to save</translation>
    </message>
    <message>
        <source>围棋</source>
        <translation>Weiqi</translation>
    </message>
    <message>
        <source>无法生成 PDF 页面</source>
        <translation>cannot make the PDF page</translation>
    </message>
</context>
<context>
    <name>weiqi::QtPlatform</name>
    <message>
        <source>“%1”已存在。要替换它吗？</source>
        <translation>&quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>选择对局</source>
        <translation>Choose a game</translation>
    </message>
    <message>
        <source>“%1”里有 %2 局棋，打开哪一局？</source>
        <translation>“%1” holds %2 games. Which one should be opened?</translation>
    </message>
    <message>
        <source>第 %1 局：%2</source>
        <translation>Game %1: %2</translation>
    </message>
    <message>
        <source>无法保存引擎列表：%1</source>
        <translation>Cannot save the engine list: %1</translation>
    </message>
    <message>
        <source>围棋</source>
        <translation>Weiqi</translation>
    </message>
    <message>
        <source>设置文件“%1”不是可以改写的普通文件</source>
        <translation>The settings file &quot;%1&quot; is not a regular file that can be rewritten</translation>
    </message>
</context>
<context>
    <name>weiqi::RecordPanel</name>
    <message>
        <source>复盘 %v/%m</source>
        <translation>Review %v/%m</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>失着：</source>
        <translation>Mistakes:</translation>
    </message>
    <message>
        <source>GNU Go 没有找到失着</source>
        <translation>GNU Go found no mistakes</translation>
    </message>
    <message>
        <source>在这里写注释</source>
        <translation>Write a comment here</translation>
    </message>
    <message>
        <source>棋局信息…</source>
        <translation>Game information…</translation>
    </message>
    <message>
        <source>设为主线</source>
        <translation>Make main line</translation>
    </message>
    <message>
        <source>删除变化</source>
        <translation>Delete variation</translation>
    </message>
    <message>
        <source>好棋</source>
        <translation>Good move</translation>
    </message>
    <message>
        <source>恶手</source>
        <translation>Bad move</translation>
    </message>
    <message>
        <source>有趣的一手</source>
        <translation>Interesting move</translation>
    </message>
    <message>
        <source>疑问手</source>
        <translation>Doubtful move</translation>
    </message>
    <message>
        <source>黑棋好</source>
        <translation>Good for Black</translation>
    </message>
    <message>
        <source>白棋好</source>
        <translation>Good for White</translation>
    </message>
    <message>
        <source>均势</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>形势不明</source>
        <translation>Unclear</translation>
    </message>
    <message>
        <source>%1 个局面没有结果；失着：</source>
        <translation type="vanished">%1 positions without a result; mistakes:</translation>
    </message>
    <message>
        <source>%1 个局面没有结果</source>
        <translation type="vanished">%1 positions without a result</translation>
    </message>
    <message>
        <source>这个文件里的对局</source>
        <translation>The games of this file</translation>
    </message>
    <message>
        <source>第 %1 局：%2</source>
        <translation>Game %1: %2</translation>
    </message>
    <message>
        <source>复盘小册子…</source>
        <translation>Review booklet…</translation>
    </message>
    <message numerus="yes">
        <source>%n 个局面没有结果；失着：</source>
        <translation>
            <numerusform>%n position without a result; mistakes:</numerusform>
            <numerusform>%n positions without a result; mistakes:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个局面没有结果</source>
        <translation>
            <numerusform>%n position without a result</numerusform>
            <numerusform>%n positions without a result</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>weiqi::ReviewBooklet</name>
    <message>
        <source>复盘小册子</source>
        <translation>Review booklet</translation>
    </message>
    <message>
        <source>PDF 文件(*.pdf)|*.pdf</source>
        <translation>PDF files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>复盘</source>
        <translation>review</translation>
    </message>
    <message>
        <source>-复盘</source>
        <translation>-review</translation>
    </message>
    <message>
        <source>无法保存文件 %1：%2</source>
        <translation>Cannot save the file %1: %2</translation>
    </message>
</context>
<context>
    <name>weiqi::ScoreGraph</name>
    <message>
        <source>黑方胜率：点一下到那一手</source>
        <translation>Black&apos;s win rate: click to go to that move</translation>
    </message>
    <message>
        <source>黑方领先的目数：点一下到那一手</source>
        <translation>Black&apos;s lead in points: click to go to that move</translation>
    </message>
</context>
</TS>
