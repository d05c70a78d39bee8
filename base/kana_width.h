#pragma once

#include <string_view>

// The half-width katakana and their full-width forms, the one table of widths that the text
// helpers and the reading order share.

// The half-width katakana block U+FF61 to U+FF9F in code order, and its full-width forms.
inline constexpr std::u16string_view HalfWidthKanaBlock =
    u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
inline constexpr std::u16string_view FullWidthKanaBlock =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛゜";
static_assert(HalfWidthKanaBlock.size() == FullWidthKanaBlock.size());

// Voiced and semi-voiced kana, each with its two half-width characters.
inline constexpr std::u16string_view FullWidthVoicedKana =
    u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
inline constexpr std::u16string_view HalfWidthVoicedKana =
    u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
static_assert(HalfWidthVoicedKana.size() == 2 * FullWidthVoicedKana.size());
