// Reading of dumped polyline files: the line reader, the tokens of a line
// and the growable point tables the three readers share.
//
// Lines end at '\n'; a trailing '\r' is dropped too, a line of any length
// is read whole, a last line without a line end is a line, and a NUL byte
// ends the line's text (the rest up to the line end is passed over).
// Tokens are separated by runs of blanks, tabs and commas; numbers are
// read as the standard decimal conversions read them (a malformed or
// missing value reads 0; flags out of the i32 range are clamped).
#ifndef KQGLB_ANA_PLYRD_H
#define KQGLB_ANA_PLYRD_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "KQglbTrc.h"

namespace kq {

inline constexpr char kPlyStart[] = "$$%% PLY START";
inline constexpr char kPlyEnd[] = "$$%% PLY END";

class PlyFile {
public:
    // Opens name for reading; ok() tells whether it could be.
    explicit PlyFile(const char* name);
    ~PlyFile();  // closes the file
    PlyFile(const PlyFile&) = delete;
    PlyFile& operator=(const PlyFile&) = delete;
    bool ok() const { return fp_ != nullptr; }
    // The next line without its line end; false at the end of the file.
    bool next(std::string& line);

private:
    std::FILE* fp_ = nullptr;
    char buf_[65536];
    size_t pos_ = 0, len_ = 0;
    bool eof_ = false;
};

// Up to kMaxTok tokens of a line, as offsets into it.
struct PlyToks {
    static constexpr int32_t kMaxTok = 10;
    int32_t n = 0;
    size_t beg[kMaxTok]{};
    size_t end[kMaxTok]{};
    void split(const std::string& line);
    bool is(const std::string& line, int32_t k, const char* word) const;
    // Value k (0 the first token) as a real / an integer; 0 when missing.
    double real(std::string& line, int32_t k) const;
    int32_t integer(std::string& line, int32_t k) const;
};

// A point table of the readers: cap entries of T, an area of owner,
// grown by kPlyStep entries at a time.
inline constexpr int32_t kPlyStep = 1000;

struct PlyPnt {
    double v[3];
};

template <class T>
struct PlyTbl {
    T* p = nullptr;
    int32_t cap = 0;
    bool make(uint32_t owner);   // kPlyStep entries, false when no memory
    bool grow();                 // kPlyStep more, false when no memory (kept)
    void release();              // null accepted
    ~PlyTbl() { release(); }
};

// Reads the x, y, z values 1 to 3 of a 'C' or 'T' line.
void plyXyz(const PlyToks& t, std::string& line, double* out);

// The extended values of a 'C' line: with value 4 present, ctflg value 5,
// enttyp value 8 when values 6 to 8 are all present, revodir value 9; all
// 0 without value 4.
void plyCext(const PlyToks& t, std::string& line, int32_t* ctflg, int32_t* enttyp,
             int32_t* revodir);

// The block walk of the extended readers, where the first character of a
// line decides: start() when a block opens ("Polygon start" traced),
// point(toks, line, n) for each 'C' line of it (n points taken so far; it
// returns the count after the line), end(n) when it closes ("Polygon end"
// and "Polygon END" traced); 'T' lines and other lines are passed over.
// A non-zero status of a callback ends the walk and is returned.
template <class Start, class Point, class End>
int32_t plyWalkExt(PlyFile& file, Start start, Point point, End end) {
    std::string line;
    PlyToks t;
    bool in = false;
    int32_t n = 0, st = 0;
    while (st == 0 && file.next(line)) {
        if (line.empty()) continue;
        if (!in) {
            if (line == kPlyStart) {
                dbgLine("Polygon start");
                st = start();
                in = true;
                n = 0;
            }
            continue;
        }
        if (line[0] == 'C') {
            t.split(line);
            st = point(t, line, &n);
        } else if (line[0] != 'T' && line == kPlyEnd) {
            dbgLine("Polygon end");
            dbgLine("Polygon END");
            st = end(n);
            in = false;
        }
    }
    return st;
}

// The points of a table as the drawings take them (3 f64 each).
inline double* plyXyzA(PlyTbl<PlyPnt>& t) { return t.p ? t.p->v : nullptr; }

}  // namespace kq

#endif
