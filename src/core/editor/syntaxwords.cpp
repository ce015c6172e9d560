// SPDX-License-Identifier: MIT
// The words the syntax colours know, one row per language: the language's keywords and the
// console's API (TIC-80's for both TIC-80 languages, LIKO-12's GPU and game functions,
// Pixilang's built-in functions).

#include "core/editor/syntax.h"

namespace {

// Compares two C strings byte by byte and is true only when a sorts strictly before b. Equal
// strings give false, so a repeated word fails the sort check. For example, "peek" comes before
// "peek1" because a's terminating zero is less than '1'.
constexpr bool wordBefore(const char* a, const char* b)
{
    // The loop also stops when b ends first: b's zero then differs from a's non-zero byte.
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    // The bytes are compared as unsigned values, so upper case sorts before lower case. For
    // example, 'T' (0x54) is less than 'b' (0x62), so "TIC" comes before "btn". Any byte above
    // 0x7F sorts after all ASCII.
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

// The lookup is a binary search: a list out of order would miss words silently.
template <size_t N> constexpr bool sortedWords(const char* const (&words)[N])
{
    // Each adjacent pair must be strictly increasing. A list of zero or one words passes
    // trivially.
    for (size_t i = 1; i < N; ++i)
        if (!wordBefore(words[i - 1], words[i]))
            return false;
    return true;
}

constexpr const char* javascriptKeywords[] = {
    "Infinity", "NaN", "async", "await", "break", "case", "catch", "class", "const", "continue",
    "debugger", "default", "delete", "do", "else", "export", "extends", "false", "finally", "for",
    "function", "if", "import", "in", "instanceof", "let", "new", "null", "of", "return", "static",
    "super", "switch", "this", "throw", "true", "try", "typeof", "undefined", "var", "void",
    "while", "with", "yield",
};
// A list out of byte order stops the build here, not at run time. The capitalised "Infinity" and
// "NaN" must stay ahead of every lower-case keyword.
static_assert(sortedWords(javascriptKeywords));

constexpr const char* lua53Keywords[] = {
    "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if", "in",
    "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while",
};
// This list holds one more word than the Lua 5.1 list below: "goto", placed between "function" and
// "if".
static_assert(sortedWords(lua53Keywords));

constexpr const char* lua51Keywords[] = {
    "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in", "local",
    "nil", "not", "or", "repeat", "return", "then", "true", "until", "while",
};
static_assert(sortedWords(lua51Keywords));

constexpr const char* pixilangKeywords[] = {
    "break", "breakall", "continue", "else", "exit", "fn", "for", "go", "goto", "halt", "if",
    "include", "ret", "while",
};
// Entries are kept strictly ascending, so inserting a word means putting it at its sorted place,
// not appending it.
static_assert(sortedWords(pixilangKeywords));

// The upper-case callback names come first, and numbered forms follow their stem, so "peek1" is
// placed after "peek".
constexpr const char* tic80Api[] = {
    "BDR", "BOOT", "MENU", "OVR", "SCN", "TIC", "btn", "btnp", "circ", "circb", "clip", "cls",
    "elli", "ellib", "exit", "fget", "font", "fset", "key", "keyp", "line", "map", "memcpy",
    "memset", "mget", "mouse", "mset", "music", "peek", "peek1", "peek2", "peek4", "pix", "pmem",
    "poke", "poke1", "poke2", "poke4", "print", "rect", "rectb", "reset", "sfx", "spr", "sync",
    "textri", "time", "trace", "tri", "trib", "tstamp", "ttri", "vbank",
};
static_assert(sortedWords(tic80Api));

// Names starting with '_' (0x5F) fall between the capitalised names and the lower-case ones.
// Mixed-case names such as "colorPalette" follow "color" because 'P' only compares after the
// shared stem.
constexpr const char* liko12Api[] = {
    "Sprite", "SpriteGroup", "SpriteMap", "SpriteSheet", "_draw", "_init", "_keypressed",
    "_mousemoved", "_mousepressed", "_mousereleased", "_textinput", "_touchmoved", "_touchpressed",
    "_touchreleased", "_update", "btn", "btnp", "cam", "circle", "clear", "clip", "clock", "color",
    "colorPalette", "cursor", "ellipse", "exit", "fget", "flip", "fontHeight", "fontSize",
    "fontWidth", "fs", "fset", "getBtnName", "getMPos", "getPalette", "image", "imagedata",
    "isInRect", "isMDown", "line", "lines", "map", "mget", "mset", "pal", "palt", "patternFill",
    "pause", "pget", "point", "points", "polygon", "popColor", "popMatrix", "popPalette", "print",
    "printCursor", "pset", "pushColor", "pushMatrix", "pushPalette", "quad", "rect", "rotate",
    "scale", "screenHeight", "screenSize", "screenWidth", "sget", "sleep", "sset", "termHeight",
    "termWidth", "translate", "triangle", "whereInGrid",
};
static_assert(sortedWords(liko12Api));

constexpr const char* pixilangApi[] = {
    "abs", "acos", "apply_filter", "argc", "argv", "asin", "atan", "atan2", "box", "ceil", "clean",
    "clear", "clear_zbuf", "clone", "clone_frame", "color_gradient", "convert_type", "copy",
    "copy_and_resize", "copy_file", "cos", "cosh", "create_anim", "create_directory", "dlcall",
    "dlclose", "dlopen", "dlsym", "dot", "dot3d", "effector", "enable_audio_input", "envelope2p",
    "exp", "exp2", "expe", "fbox", "fclose", "feof", "fflush", "fft", "fgetc", "fgets",
    "file_dialog", "flist_next", "fload", "floor", "fopen", "fopen_mem", "fprintf", "fputc",
    "fputs", "frame", "fread", "fsave", "fseek", "ftell", "fwrite", "generator", "get_alpha",
    "get_audio_sample_rate", "get_blend", "get_blue", "get_color", "get_day", "get_dot",
    "get_dot3d", "get_esize", "get_event", "get_file_size", "get_flags", "get_flist_name",
    "get_flist_type", "get_font", "get_green", "get_hours", "get_key_color", "get_log",
    "get_minutes", "get_month", "get_note_freq", "get_pixel_size", "get_prop", "get_real_path",
    "get_red", "get_screen", "get_seconds", "get_size", "get_system_log", "get_text_xsize",
    "get_text_ysize", "get_ticks", "get_timer", "get_tps", "get_transp", "get_type", "get_xsize",
    "get_year", "get_ysize", "get_zbuf", "gradient", "line", "line3d", "load", "log", "log10",
    "log2", "logf", "mod", "new", "new_filter", "new_flist", "num_to_str", "op_cc", "op_ccn",
    "op_cn", "open_url", "pixi", "play", "pow", "prefs_dialog", "print", "printf", "rand",
    "rand_seed", "remove", "remove_anim", "remove_file", "remove_filter", "remove_flist",
    "remove_frame", "remove_prop", "remove_props", "rename_file", "replace_values", "reset_filter",
    "reset_flags", "resize", "rotate", "sampler", "save", "set_alpha", "set_audio_callback",
    "set_flags", "set_font", "set_key_color", "set_pixel_size", "set_prop", "set_quit_action",
    "set_screen", "set_zbuf", "setxattr", "sin", "sinh", "sleep", "sort_triangles3d", "split_rgb",
    "split_ycbcr", "sprintf", "sqrt", "start_timer", "stop", "str_to_num", "strcat", "strcmp",
    "strlen", "strstr", "system", "t_get_matrix", "t_mul_matrix", "t_point", "t_pop_matrix",
    "t_push_matrix", "t_reset", "t_rotate", "t_scale", "t_set_matrix", "t_translate", "tan", "tanh",
    "transp", "triangles3d", "vsync", "wavetable_generator",
};
// The longest list. Underscores inside a name sort before lower-case letters, so "get_xsize"
// precedes "get_year" by their sixth byte, 'x' before 'y'.
static_assert(sortedWords(pixilangApi));

} // namespace

// Maps a language to its pair of word lists, a keyword list and an API list, by the language's
// integer value. The order of the rows below must therefore follow the numbering of
// SyntaxLanguage.
const SyntaxWords& syntaxWords(SyntaxLanguage language)
{
    // The table is built once, on the first call. The returned reference then stays valid for the
    // rest of the program. The first two rows share the TIC-80 API list, and the Lua 5.1 row pairs
    // with the LIKO-12 list.
    static const SyntaxWords rows[] = {
        {javascriptKeywords, tic80Api},
        {lua53Keywords, tic80Api},
        {lua51Keywords, liko12Api},
        {pixilangKeywords, pixilangApi},
    };
    // The enum is converted to an int and used directly as the row index.
    return rows[int(language)];
}
