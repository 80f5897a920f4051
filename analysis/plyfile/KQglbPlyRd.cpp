// Line reader, tokens and tables of the dumped polyline readers.
#include "KQglbPlyRd.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "rtsup.h"

namespace kq {

// Serves lines out of a refilled buffer, records where the tokens of a line lie and converts
// chosen tokens into table entries. Tokens are offsets, so they hold only for the line they were
// split from, unchanged. A null name leaves the file closed, and next() then returns false.
PlyFile::PlyFile(const char* name) {
    if (name) fp_ = std::fopen(name, "r");
}

PlyFile::~PlyFile() {
    if (fp_) std::fclose(fp_);
}

bool PlyFile::next(std::string& line) {
    line.clear();
    if (!fp_) return false;
    // any tells an empty line from the end of the file; cut outlives a refill, so text after a NUL
    // stays dropped up to the line end.
    bool any = false, cut = false;
    for (;;) {
        if (pos_ == len_) {
            if (eof_) break;
            len_ = std::fread(buf_, 1, sizeof buf_, fp_);
            pos_ = 0;
            // fread comes back short only at the end or on an error, so no further read is tried
            // once the buffered bytes are used up.
            if (len_ < sizeof buf_) eof_ = true;
            if (len_ == 0) break;
        }
        any = true;
        const char* s = buf_ + pos_;
        const size_t rest = len_ - pos_;
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', rest));
        const size_t take = nl ? static_cast<size_t>(nl - s) : rest;
        if (!cut) {
            const char* z = static_cast<const char*>(std::memchr(s, '\0', take));
            const size_t keep = z ? static_cast<size_t>(z - s) : take;
            line.append(s, keep);
            cut = z != nullptr;
        }
        pos_ += take;
        if (nl) {
            ++pos_;
            break;
        }
    }
    if (!any) return false;
    // Done on the finished line, so a '\r' and '\n' that fall into different buffer loads are
    // handled too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

namespace {
inline bool isSep(char c) { return c == ' ' || c == '\t' || c == ','; }
}  // namespace

void PlyToks::split(const std::string& line) {
    n = 0;
    const size_t len = line.size();
    size_t i = 0;
    while (n < kMaxTok) {
        while (i < len && isSep(line[i])) ++i;
        if (i >= len) break;
        beg[n] = i;
        while (i < len && !isSep(line[i])) ++i;
        end[n] = i;
        ++n;
    }
}

bool PlyToks::is(const std::string& line, int32_t k, const char* word) const {
    if (k >= n) return false;
    const size_t wl = std::strlen(word);
    // The whole token must match: "CC" is not taken for "C".
    return end[k] - beg[k] == wl && line.compare(beg[k], wl, word) == 0;
}

// The token is converted in place: its end is made a terminator for the
// conversion and restored.
double PlyToks::real(std::string& line, int32_t k) const {
    if (k >= n) return 0.0;
    char* s = line.data();
    // For the last token this may be the string's own terminator, which may be overwritten with
    // '\0'.
    const char save = s[end[k]];
    s[end[k]] = '\0';
    const double v = std::strtod(s + beg[k], nullptr);
    s[end[k]] = save;
    return v;
}

int32_t PlyToks::integer(std::string& line, int32_t k) const {
    if (k >= n) return 0;
    char* s = line.data();
    const char save = s[end[k]];
    s[end[k]] = '\0';
    long v = std::strtol(s + beg[k], nullptr, 10);
    s[end[k]] = save;
    // Needed where long is wider than 32 bits: 3000000000 becomes 2147483647.
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<int32_t>(v);
}

template <class T>
bool PlyTbl<T>::make(uint32_t owner) {
    release();
    p = static_cast<T*>(RsMemAlloc(owner, sizeof(T) * kPlyStep));
    cap = p ? kPlyStep : 0;
    return p != nullptr;
}

template <class T>
bool PlyTbl<T>::grow() {
    void* q = RsMemRealloc(p, sizeof(T) * static_cast<size_t>(cap + kPlyStep));
    // A failed realloc leaves the old area valid, so p and cap stay unchanged.
    if (!q) return false;
    p = static_cast<T*>(q);
    cap += kPlyStep;
    return true;
}

template <class T>
void PlyTbl<T>::release() {
    if (p) RsMemFree(p);
    p = nullptr;
    cap = 0;
}

// The template bodies are in this file only, so a new element type needs its own line here to
// link.
template struct PlyTbl<double>;
template struct PlyTbl<int32_t>;
template struct PlyTbl<PlyPnt>;

void plyXyz(const PlyToks& t, std::string& line, double* out) {
    // Token 0 is the line's letter, so x, y and z are tokens 1 to 3.
    for (int k = 0; k < 3; ++k) out[k] = t.real(line, k + 1);
}

void plyCext(const PlyToks& t, std::string& line, int32_t* ctflg, int32_t* enttyp,
             int32_t* revodir) {
    // A count above 4 means that token 4 exists. With 9 tokens enttyp comes from token 8 and
    // revodir is 0.
    const bool v4 = t.n > 4;
    *ctflg = v4 ? t.integer(line, 5) : 0;
    *enttyp = v4 && t.n > 8 ? t.integer(line, 8) : 0;
    *revodir = v4 && t.n > 9 ? t.integer(line, 9) : 0;
}

}  // namespace kq
