<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Bitwright</name>
    <message>
        <source> 进   制   转   换 </source>
        <translation>Base conversion</translation>
    </message>
    <message>
        <source>位  操  作  </source>
        <translation>Bit operations</translation>
    </message>
    <message>
        <source>文本（字符串）</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>编 码 转 换</source>
        <translation>Encoding conversion</translation>
    </message>
    <message>
        <source>MD5 加密</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>CRC 校验</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>编码</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>小端</source>
        <translation>LE</translation>
    </message>
    <message>
        <source>大端</source>
        <translation>BE</translation>
    </message>
    <message>
        <source>四字</source>
        <translation>32b</translation>
    </message>
    <message>
        <source>双字</source>
        <translation>16b</translation>
    </message>
    <message>
        <source>4位</source>
        <translation>4b</translation>
    </message>
    <message>
        <source>1位</source>
        <translation>1b</translation>
    </message>
    <message>
        <source>移位</source>
        <translation>Bits</translation>
    </message>
    <message>
        <source>32位</source>
        <translation>32</translation>
    </message>
    <message>
        <source>16位</source>
        <translation>16</translation>
    </message>
    <message>
        <source>64位</source>
        <translation>64</translation>
    </message>
    <message>
        <source>从</source>
        <translation>bit</translation>
    </message>
    <message>
        <source> 到 </source>
        <translation> to </translation>
    </message>
    <message>
        <source>置 1</source>
        <translation>Set 1</translation>
    </message>
    <message>
        <source>置 0</source>
        <translation>Set 0</translation>
    </message>
    <message>
        <source>取 反</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>取 位</source>
        <translation>Get</translation>
    </message>
    <message>
        <source>置 位</source>
        <translation>Put</translation>
    </message>
    <message>
        <source>倒 序</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>关于 Bitwright  v1.8.3.1</source>
        <translation>About Bitwright v1.8.3.1</translation>
    </message>
    <message>
        <source>    二进制框中按左右键进行移动，上下键置1和置0</source>
        <translation>    In the bit cells, Left and Right move from bit to bit; Up sets a bit to 1 and Down to 0.</translation>
    </message>
    <message>
        <source>     1bit、4bit、双字、四字按钮表示数据按bit或ushort型或uint型存储，在大小端转换时会按数据存储型式进行转换</source>
        <translation>    1-bit, 4-bit, 16-bit and 32-bit choose the unit the value is stored in (a bit, a nibble, a 16-bit or a 32-bit word); LE and BE convert the byte order unit by unit.</translation>
    </message>
    <message>
        <source>     取位、置位、置0、置1、取反会对给定的区域范围进行操作：取位取出给定区域的值，置位设置给定区域为当前值；加、减、乘、除、取余、与、或、异或会把旧值与当前值进行相应操作后覆盖旧值。</source>
        <translation>    Get, Put, Set 0, Set 1, Invert and Reverse act on the bit range: Get reads its value, Put writes the operand into it. + - x / % &amp;&amp; | ^ combine the value with the operand and replace the value with the result.</translation>
    </message>
    <message>
        <source>【注意】CRC和MD5的计算会比较耗时，文件越大耗时越长。CRC32多项式：0XEDB88320和CRC64多项式：IOS-0xd800000000000000，计算文本以ANSI编码方式计算CRC32、CRC64、MD5，计算文件按文件自身编码方式计算CRC32、CRC64、MD5。</source>
        <translation>Note: the CRCs and the MD5 of a large file take a while. CRC-32 polynomial: 0xEDB88320; CRC-64 polynomial: ISO, 0xD800000000000000. A text's CRC-32, CRC-64 and MD5 are of its ANSI bytes; a file's are of the file's own bytes.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关于 Bitwright(&amp;A)...</source>
        <translation>&amp;About Bitwright...</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Invalid input</translation>
    </message>
    <message>
        <source>起始位置不能大于63！</source>
        <translation>The start bit must be 0–63.</translation>
    </message>
    <message>
        <source>起始位置必须小于截止位置！</source>
        <translation>The start bit must be below the end bit.</translation>
    </message>
    <message>
        <source>截止位置必须大于起始位置！</source>
        <translation>The end bit must be above the start bit.</translation>
    </message>
    <message>
        <source>截止位置必须大于开始位置！</source>
        <translation>The end bit must be above the start bit.</translation>
    </message>
    <message>
        <source>数值超过设置的区域！</source>
        <translation>The operand does not fit in the bit range.</translation>
    </message>
    <message>
        <source>数值之和溢出！</source>
        <translation>The sum does not fit in 64 bits.</translation>
    </message>
    <message>
        <source>减数大于被减数！</source>
        <translation>Cannot subtract: the operand is larger than the value.</translation>
    </message>
    <message>
        <source>数据溢出，超过64bits最大值！</source>
        <translation>The result does not fit in 64 bits.</translation>
    </message>
    <message>
        <source>被除数不能为0！</source>
        <translation>Cannot divide by zero.</translation>
    </message>
    <message>
        <source>十进制不能超过64bit最大值！</source>
        <translation>The number does not fit in 64 bits.</translation>
    </message>
    <message>
        <source>十六进制不能超过64bit最大值！</source>
        <translation>The hex number does not fit in 64 bits.</translation>
    </message>
    <message>
        <source>文本太长：每个框最多容纳一亿个字符！</source>
        <translation>The text is too long: a box holds at most 100,000,000 characters!</translation>
    </message>
    <message>
        <source>申请内存失败！</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>计算完成！</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>输入的字符请不要多于 %1 个。</source>
        <translation>Enter at most %1 characters.</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>文本文件</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>剪切(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>正在计算 %1</source>
        <translation>Computing %1</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>读取时文件被改动了</source>
        <translation>the file changed while it was read</translation>
    </message>
    <message>
        <source>ANSI 代码页：%1</source>
        <translation>ANSI code page: %1</translation>
    </message>
    <message>
        <source>ANSI 代码页(&amp;N)</source>
        <translation>ANSI code &amp;page</translation>
    </message>
    <message>
        <source>泰文</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>日文 (Shift-JIS)</source>
        <translation>Japanese (Shift-JIS)</translation>
    </message>
    <message>
        <source>简体中文 (GBK)</source>
        <translation>Simplified Chinese (GBK)</translation>
    </message>
    <message>
        <source>韩文</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>繁体中文 (Big5)</source>
        <translation>Traditional Chinese (Big5)</translation>
    </message>
    <message>
        <source>中欧</source>
        <translation>Central European</translation>
    </message>
    <message>
        <source>西里尔文</source>
        <translation>Cyrillic</translation>
    </message>
    <message>
        <source>西欧</source>
        <translation>Western European</translation>
    </message>
    <message>
        <source>希腊文</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>土耳其文</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>希伯来文</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>阿拉伯文</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>波罗的海文</source>
        <translation>Baltic</translation>
    </message>
    <message>
        <source>越南文</source>
        <translation>Vietnamese</translation>
    </message>
    <message>
        <source>请用“%1 --help”查看更多信息。</source>
        <translation>Try '%1 --help' for more information.</translation>
    </message>
    <message>
        <source>--code-page：“%1”不是代码页编号</source>
        <translation>--code-page: "%1" is not a code page number.</translation>
    </message>
    <message>
        <source>--code-page：转换器不认识代码页 %1（认识的例如 874、932、936、949、950 和 1250 到 1258）</source>
        <translation>--code-page: unsupported code page %1 (supported are, for example, 874, 932, 936, 949, 950 and 1250–1258).</translation>
    </message>
    <message>
        <source>逐位编辑 64 位数值，十六进制与十进制互转，位操作与运算，字节序转换；文本的 UTF-16、ANSI 和 UTF-8 字节及其摘要。</source>
        <translation>A 64-bit register edited bit by bit, in hex and in decimal, with bit operations, byte orders, a text's UTF-16, ANSI and UTF-8 bytes and its digests.</translation>
    </message>
    <message>
        <source>本次运行使用 ANSI 代码页 &lt;N&gt;（例如 936 或 1252），代替窗口中选定的或区域设置的代码页。</source>
        <translation>Runs with ANSI code page &lt;N&gt; (for example 936 or 1252) instead of the one chosen in the window or the locale's.</translation>
    </message>
    <message>
        <source>窗口的语言：zh（中文）或 en（英文）；不给出时按桌面的界面语言。</source>
        <translation>The window's language: zh (Chinese) or en (English), also written en_US, zh-CN and the like; without it, the desktop's list of languages decides.</translation>
    </message>
    <message>
        <source>多余的参数“%1”</source>
        <translation>Unexpected argument "%1".</translation>
    </message>
    <message>
        <source>--lang：“%1”既不是 zh 也不是 en</source>
        <translation>--lang: "%1" is neither zh nor en.</translation>
    </message>
    <message>
        <source>用法：%1 [选项]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>选项：</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>在命令行选项上显示帮助。</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>显示版本信息。</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>未知选项“%1”。</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>“%1”之后缺少值。</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>“%1”之后有多余的值。</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>没有可以显示窗口的显示器（DISPLAY 和 WAYLAND_DISPLAY 都没有设置）</source>
        <translation>No display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).</translation>
    </message>
    <message>
        <source>忽略了 %1 中的 %2=%3：不是认识的代码页</source>
        <translation>Ignored %2=%3 in %1: not a supported code page.</translation>
    </message>
    <message>
        <source>没有可以显示窗口的显示器（连不上 %1）</source>
        <translation>No display to show the window on (cannot connect to %1).</translation>
    </message>
    <message>
        <source>ASCII 表</source>
        <translation>ASCII table</translation>
    </message>
    <message>
        <source>高四位</source>
        <translation>High nibble</translation>
    </message>
    <message>
        <source>低四位</source>
        <translation>Low nibble</translation>
    </message>
    <message>
        <source>十进制</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>字符</source>
        <translation>Char</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>转义</source>
        <translatorcomment>The heading of the ASCII chart's narrow column of escape sequences (\n, \t): short, to be read at the captions' size.</translatorcomment>
        <translation>Esc</translation>
    </message>
    <message>
        <source>解释</source>
        <translation>Meaning</translation>
    </message>
    <message>
        <source>空字符</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>标题开始</source>
        <translation>Start of heading</translation>
    </message>
    <message>
        <source>正文开始</source>
        <translation>Start of text</translation>
    </message>
    <message>
        <source>正文结束</source>
        <translation>End of text</translation>
    </message>
    <message>
        <source>传输结束</source>
        <translation>End of transmission</translation>
    </message>
    <message>
        <source>请求</source>
        <translation>Enquiry</translation>
    </message>
    <message>
        <source>收到通知</source>
        <translation>Acknowledge</translation>
    </message>
    <message>
        <source>响铃</source>
        <translation>Bell</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>水平制表符</source>
        <translation>Horizontal tab</translation>
    </message>
    <message>
        <source>换行键</source>
        <translation>Line feed</translation>
    </message>
    <message>
        <source>垂直制表符</source>
        <translation>Vertical tab</translation>
    </message>
    <message>
        <source>换页键</source>
        <translation>Form feed</translation>
    </message>
    <message>
        <source>回车键</source>
        <translation>Carriage return</translation>
    </message>
    <message>
        <source>不用切换</source>
        <translation>Shift out</translation>
    </message>
    <message>
        <source>启用切换</source>
        <translation>Shift in</translation>
    </message>
    <message>
        <source>数据链路转义</source>
        <translation>Data link escape</translation>
    </message>
    <message>
        <source>设备控制1</source>
        <translation>Device control 1</translation>
    </message>
    <message>
        <source>设备控制2</source>
        <translation>Device control 2</translation>
    </message>
    <message>
        <source>设备控制3</source>
        <translation>Device control 3</translation>
    </message>
    <message>
        <source>设备控制4</source>
        <translation>Device control 4</translation>
    </message>
    <message>
        <source>拒绝接收</source>
        <translation>Negative acknowledge</translation>
    </message>
    <message>
        <source>同步空闲</source>
        <translation>Synchronous idle</translation>
    </message>
    <message>
        <source>结束传输块</source>
        <translation>End of transmission block</translation>
    </message>
    <message>
        <source>媒介结束</source>
        <translation>End of medium</translation>
    </message>
    <message>
        <source>代替</source>
        <translation>Substitute</translation>
    </message>
    <message>
        <source>换码(溢出)</source>
        <translation>Escape</translation>
    </message>
    <message>
        <source>文件分隔符</source>
        <translation>File separator</translation>
    </message>
    <message>
        <source>分组符</source>
        <translation>Group separator</translation>
    </message>
    <message>
        <source>记录分隔符</source>
        <translation>Record separator</translation>
    </message>
    <message>
        <source>单元分隔符</source>
        <translation>Unit separator</translation>
    </message>
    <message>
        <source>注：表中的 ASCII 字符可以用 Alt 键加小键盘上的数字键输入，例如 Alt+65 输入 A。</source>
        <translation>Note: type the characters with Alt and the number pad, for example Alt+65 for A.</translation>
    </message>
    <message>
        <source>注：在 IBus 输入法和 GTK 程序中，按 Ctrl+Shift+U，输入十六进制代码再按空格即可输入字符，例如 Ctrl+Shift+U 41 空格输入 A。</source>
        <translation>Note: with IBus and in GTK programs, type a character by its code: Ctrl+Shift+U, the hex code, then Space; for example Ctrl+Shift+U 41 Space gives A.</translation>
    </message>
    <message>
        <source>加</source>
        <translation>add</translation>
    </message>
    <message>
        <source>减</source>
        <translation>subtract</translation>
    </message>
    <message>
        <source>乘</source>
        <translation>multiply</translation>
    </message>
    <message>
        <source>除</source>
        <translation>divide</translation>
    </message>
    <message>
        <source>取余</source>
        <translation>remainder</translation>
    </message>
    <message>
        <source>与</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>或</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>异或</source>
        <translation>XOR</translation>
    </message>
    <message>
        <source>左移</source>
        <translation>shift left</translation>
    </message>
    <message>
        <source>右移</source>
        <translation>shift right</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>space</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>位数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>字节序</source>
        <translation>Byte order</translation>
    </message>
    <message>
        <source>单位宽度</source>
        <translation>Unit width</translation>
    </message>
</context>
</TS>
