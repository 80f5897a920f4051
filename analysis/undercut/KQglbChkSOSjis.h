// Shift-JIS labels of the surfaces shown by the undercut check, kept as
// bytes: they pass to the display unchanged.
#ifndef KQGLB_ANA_UNDERCUT_SJIS_H
#define KQGLB_ANA_UNDERCUT_SJIS_H

namespace kq::sjis {

// "負角面データ"
inline constexpr char kFukaku[] = "\x95\x89\x8a\x70\x96\xca\x83\x66\x81\x5b\x83\x5e";
// "不定面データ"
inline constexpr char kFutei[] = "\x95\x73\x92\xe8\x96\xca\x83\x66\x81\x5b\x83\x5e";
// "非負角面データ"
inline constexpr char kNoFukaku[] = "\x94\xf1\x95\x89\x8a\x70\x96\xca\x83\x66\x81\x5b\x83\x5e";
// "一部負角面データ"
inline constexpr char kIchFukaku[] = "\x88\xea\x95\x94\x95\x89\x8a\x70\x96\xca\x83\x66\x81\x5b\x83\x5e";
// "一部負角面データ1"
inline constexpr char kIchFukaku1[] = "\x88\xea\x95\x94\x95\x89\x8a\x70\x96\xca\x83\x66\x81\x5b\x83\x5e\x31";

}  // namespace kq::sjis

#endif
