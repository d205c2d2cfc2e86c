#pragma once
// The character escapes of XML text, for the line-based ASX code.

#include <QString>

// Escapes & < > and " so a value can stand inside quotes or between tags.
QString EscapeXmlText(const QString& text);

// Decodes &amp; &lt; &gt; &quot; &apos; and numeric references (&#65; &#x41;);
// any other "&" stays as it stands. Nothing is looked up outside the text.
QString DecodeXmlText(const QString& text);
