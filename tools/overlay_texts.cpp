/*
 * Builds three translation dictionaries and writes them as GBK text files. The fixed tables are
 * turned into sorted maps; the plain one is then extended with texts read from the campaign's map
 * file and the scripts it names, and each of those must find a translation in the message and
 * place tables. A finished map is numbered, converted and joined into one text before its file is
 * written. A failing step prints its reason and returns false, which stops the steps after it.
 */
#include "overlay_texts.h"

#include "file_bytes.h"
#include "g_text_file.h"

#include <iconv.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <vector>

namespace {

// Layout flags of a record, as the ".res" record line carries them.
const char* const kCentred = " DT_CENTER  DT_VCENTER ";
// The blanks at both ends belong to the value: ResText puts it straight after the record number
// with no separator of its own.
const char* const kLeft    = " DT_LEFT ";

// A table row made of pointers to string literals, so the tables need no set-up at run time; Table
// copies the rows into maps that own their strings.
struct DictText {
    const char* key;           // as the game draws it
    const char* translation;   // UTF-8
    const char* flags;
};

// The plain dictionary: menus and screens, battle messages and the longer
// subtitles (over 50 glyphs, drawn by the game in several pieces; their
// translations are about as long in bytes as the key, so that each piece
// maps to its share). The event scripts' messages and the report's lines
// naming a location are added from the campaign (BattleTexts).
const DictText kPlain[] = {
    {"Vorlane", "沃兰海战", kCentred},
    {"New Game", "新游戏", kCentred},
    {"Start", "开始", kCentred},
    {"START", "开始", kCentred},
    {"Load Game", "读取游戏", kCentred},
    {"Save Game", "保存游戏", kCentred},
    {"Options", "选项", kCentred},
    {"High Scores", "最高分", kCentred},
    {"History", "历史", kCentred},
    {"Credits", "制作人员", kCentred},
    {"Quit", "退出", kCentred},
    {"Return", "返回", kCentred},
    {"Return to Game", "返回游戏", kCentred},
    {"Continue", "继续", kCentred},
    {"Yes", "是", kCentred},
    {"No", "否", kCentred},
    {"ON", "开", kCentred},
    {"OFF", "关", kCentred},
    {"Low", "低", kCentred},
    {"Medium", "中", kCentred},
    {"High", "高", kCentred},
    {"Music", "音乐", kCentred},
    {"Sound Effects", "音效", kCentred},
    {"Voice", "语音", kCentred},
    {"Subtitles", "字幕", kCentred},
    {"Detail", "细节", kCentred},
    {"Are you sure?", "你确定吗？", kCentred},
    {"Empty", "空", kLeft},
    // The load and save screens' headings.
    {"Game saved.", "游戏已保存。", kLeft},
    {"Game loaded.", "游戏已读取。", kLeft},
    {"Saving game...", "正在保存游戏……", kLeft},
    {"Loading game...", "正在读取游戏……", kLeft},
    {"Select a game to load:", "选择要读取的游戏：", kLeft},
    {"Select a location to save your game:", "选择保存游戏的位置：", kLeft},
    // The battle report ("     Victory" and "     Defeat" lose their blanks).
    {"Enemy Casualties", "敌方伤亡", kLeft},
    {"Friendly Casualties", "我方伤亡", kLeft},
    {"Victory", "胜利", kLeft},
    {"Defeat", "失败", kLeft},
    {"While our forces were occupied,", "当我军忙于作战时，", kLeft},
    {"a Japanese landing force was", "一支日军登陆部队", kLeft},
    {"Could not save the game.", "无法保存游戏。", kLeft},
    {"Could not load the game.", "无法读取游戏。", kLeft},
    // The medal screen's lines, what each medal is for.
    {"Awarded for winning the whole", "授予赢得整场", kLeft},
    {"war without losing a battle.", "战争且未输一场战斗者。", kLeft},
    {"For securing the islands that", "表彰夺取那些", kLeft},
    {"guard Hawaii and Australia.", "守卫夏威夷和澳大利亚的岛屿。", kLeft},
    {"For sinking five more enemy", "表彰再击沉五艘敌方", kLeft},
    {"ships.", "舰船。", kLeft},
    {"For fighting on after losing", "表彰在失去", kLeft},
    {"most of our men.", "大部分兵力后继续战斗。", kLeft},
    {"For keeping all ten guns", "表彰让全部十门炮", kLeft},
    {"manned to the very end.", "坚守到最后。", kLeft},
    {"For the landing at Tarawa,", "表彰塔拉瓦登陆，", kLeft},
    {"the first battle of the", "战役的第一战，", kLeft},
    {"campaign, whatever it cost our forces.", "无论我军付出多少代价。", kLeft},
    {"For sinking at least one", "表彰击沉至少一艘", kLeft},
    {"ship.", "舰船。", kLeft},
    {"For bringing the landing", "表彰让登陆艇", kLeft},
    {"craft ashore with at most", "上岸且最多", kLeft},
    {"one lost.", "损失一艘。", kLeft},
    {"For holding on with few guns.", "表彰以少量火炮坚守。", kLeft},
    {"For sinking another 25", "表彰再击沉二十五艘", kLeft},
    // The report's reasons for a lost battle.
    {"Half of the enemy's landing", "敌方一半的登陆艇", kLeft},
    {"craft reached the shore and took", "抵达海岸并占领了", kLeft},
    {"the island.", "该岛。", kLeft},
    {"Too many of our landing craft", "我方太多登陆艇", kLeft},
    {"were sunk before they could land", "在登陆之前被击沉，", kLeft},
    {"their troops on the beach.", "部队未能上滩。", kLeft},
    {"Every one of our gun positions", "我方每一个炮位", kLeft},
    {"was lost.", "都已失守。", kLeft},
    {"The island was taken, but", "岛屿已被攻占，但", kLeft},
    {"the cost in lives was too", "伤亡代价太", kLeft},
    {"high to call it a victory.", "高，称不上胜利。", kLeft},
    {"Congratulations", "祝贺你", kCentred},
    {"Wave complete", "本波结束", kCentred},
    {"Area secured", "区域已确保", kCentred},
    {"Mission failed", "任务失败", kCentred},
    {"Paused", "暂停", kCentred},
    // The gun console's compass mark (else a prefix of another key).
    {"N", "北", kCentred},
    {"Reloading", "装填中", kLeft},
    {"Out of ammunition", "弹药耗尽", kLeft},
    {"Gun position destroyed!", "炮位被摧毁！", kLeft},
    {"Enemy ships sighted!", "发现敌舰！", kLeft},
    {"Enemy aircraft approaching!", "敌机来袭！", kLeft},
    {"Landing craft ashore!", "登陆艇已上岸！", kLeft},
    {"Supply convoy arriving.", "补给船队到达。", kLeft},
    {"Repairs complete.", "修理完成。", kLeft},
    {"Hello, world", "你好，世界", kLeft},
    {"The quick brown fox jumps over the lazy dog", "敏捷的棕色狐狸跳过了懒狗", kLeft},
    {"All gun positions stand ready. Enemy aircraft are approaching from the north east.",
     "所有炮位已经准备就绪。敌方飞机正从东北方向接近我们的阵地，各炮位注意搜索目标。", kLeft},
    {"Commander, the enemy fleet has been sighted beyond the reef. Hold your fire until they close.",
     "指挥官，已在礁石外发现敌方舰队。在他们靠近之前不要开火，等待命令，保持警惕，守住阵地。", kLeft},
};

// The event scripts' messages, whole or after "<location>. ".
const DictText kMessages[] = {
    {"A cruiser has joined them.", "一艘巡洋舰加入了他们。", kLeft},
    {"A second wave is coming in!", "第二波来了！", kLeft},
    {"Cover the landing craft!", "掩护登陆艇！", kLeft},
    {"Enemy aircraft inbound.", "敌机来袭。", kLeft},
    {"Enemy ships off the point.", "敌舰出现在岬角外。", kLeft},
    {"Hell. Nobody is coming to relieve you.", "地狱。没有人会来救你。", kLeft},
    {"Hold the beach.", "守住海滩。", kLeft},
    {"Landing craft inbound!", "登陆艇来袭！", kLeft},
    {"Landing craft! All of them!", "登陆艇！全都来了！", kLeft},
    {"Shell the bunkers before we land.", "登陆前炮击敌军碉堡。", kLeft},
    {"Tarn atoll. Hold the strait.", "塔恩环礁。守住海峡。", kLeft},
    {"They keep coming.", "他们还在不断涌来。", kLeft},
    {"Torpedo planes low over the water!", "鱼雷机贴着水面飞来！", kLeft},
};

// The campaign's locations (map.dat's names).
const DictText kPlaces[] = {
    {"Alpha Reef", "阿尔法礁", kLeft},      {"Aleutians", "阿留申群岛", kLeft},
    {"Bonin Islands", "小笠原群岛", kLeft}, {"Christmas Island", "圣诞岛", kLeft},
    {"Coral Sea", "珊瑚海", kLeft},         {"Corregidor", "科雷吉多尔", kLeft},
    {"Espiritu Santo", "圣埃斯皮里图", kLeft}, {"Fiji", "斐济", kLeft},
    {"Formosa", "台湾", kLeft},             {"Guadalcanal", "瓜达尔卡纳尔", kLeft},
    {"Guam", "关岛", kLeft},                {"Honshu", "本州", kLeft},
    {"Iwo Jima", "硫磺岛", kLeft},          {"Johnston", "约翰斯顿", kLeft},
    {"Kwajalein", "夸贾林", kLeft},         {"Kyushu", "九州", kLeft},
    {"Leyte Gulf", "莱特湾", kLeft},        {"Marcus", "马库斯岛", kLeft},
    {"Midway", "中途岛", kLeft},            {"New Guinea", "新几内亚", kLeft},
    {"North Pacific", "北太平洋", kLeft},   {"Noumea", "努美阿", kLeft},
    {"Okinawa", "冲绳", kLeft},             {"Pearl Harbor", "珍珠港", kLeft},
    {"Philippine Sea", "菲律宾海", kLeft},  {"San Cristobal", "圣克里斯托瓦尔", kLeft},
    {"San Francisco", "旧金山", kLeft},     {"Shikoku", "四国", kLeft},
    {"Tahiti", "塔希提", kLeft},            {"Tarawa", "塔拉瓦", kLeft},
    {"Tarn", "塔恩", kLeft},                {"Tokyo", "东京", kLeft},
    {"Truk", "特鲁克", kLeft},              {"Wake", "威克岛", kLeft},
    {"Whistler Bank", "惠斯勒浅滩", kLeft},
};

// The split dictionary: strings made of two of these keys.
const DictText kSplit[] = {
    {"Area", "区域", kCentred},
    {"Enemy", "敌方", kCentred},
    {"Friendly", "我方", kCentred},
    {"Wave", "波次", kCentred},
    {"complete", "结束", kCentred},
    {"destroyed", "被摧毁", kCentred},
    {"plane down", "飞机被击落", kCentred},
    {"secured", "已确保", kCentred},
    {"ship sunk", "舰船被击沉", kCentred},
    {"structure destroyed", "建筑被摧毁", kCentred},
};

// The percent dictionary: a key ending in "%" carries the rest of the string
// over (numbers, names): "Score: %10d" as "Score:       1200", the report's
// casualty lines as "Planes:         3 of  5".
const DictText kPercent[] = {
    {"Area %", "区域%", kCentred},
    {"Bonus: %", "奖励：%", kLeft},
    {"Landing Craft: %", "登陆艇：%", kLeft},
    {"Level %", "关卡%", kCentred},
    {"Planes: %", "飞机：%", kLeft},
    {"Score: %", "得分：%", kLeft},
    {"Ships: %", "舰船：%", kLeft},
    {"Structures: %", "建筑：%", kLeft},
    {"Total: %", "总计：%", kLeft},
    {"Wave %", "第%波", kCentred},
};

// Owns its strings, because campaign texts are put together at run time and their sources are gone
// before the file is written. The flags stay a bare pointer, so they must point to something that
// outlives the map, as kCentred and kLeft do.
struct Entry {
    std::string key, translation;
    const char* flags;
};
using Entries = std::map<std::string, Entry>;   // by key bytes, as every search bisects

// The first entry for a key wins: emplace leaves an existing one alone. A message that several
// scripts share thus gives one record, and a row of kPlain takes precedence over a campaign text
// with the same key.
void Add(Entries& entries, const std::string& key, const std::string& translation, const char* flags)
{
    entries.emplace(key, Entry{key, translation, flags});
}

// The array is taken by reference so that N comes from the table itself; rows can be added without
// keeping a count. The result is in byte order of the keys, not in table order.
template <size_t N> Entries Table(const DictText (&texts)[N])
{
    Entries entries;
    for (const DictText& t : texts) Add(entries, t.key, t.translation, t.flags);
    return entries;
}

// Returns null for an unknown key. The pointer leads into the map's own string, so it must not be
// used after the map is gone.
const char* Find(const Entries& entries, const std::string& key)
{
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : found->second.translation.c_str();
}

// Calls line with each line of the text (without its end).
template <typename Line> void EachLine(const char* text, Line line)
{
    for (const char* start = text; *start;) {
        // Either character ends a line, so "\r\n" yields the line and then an empty one between
        // the two characters. Callbacks must therefore accept start equal to end.
        const char* end = start + strcspn(start, "\r\n");
        line(start, end);
        // At the terminating zero the position stays put, which ends the loop; stepping past it
        // would read beyond the text.
        start = *end ? end + 1 : end;
    }
}

// The quoted text of each record that has one (comments may quote too).
std::vector<std::string> QuotedTexts(const char* script)
{
    std::vector<std::string> texts;
    EachLine(script, [&](const char* line, const char* end) {
        // Both searches are bounded by the line's end, so a quote left open cannot pair with one
        // on a later line. Text after the second quote is ignored.
        const char* open  = (const char*)memchr(line, '"', end - line);
        const char* close = open ? (const char*)memchr(open + 1, '"', end - open - 1) : nullptr;
        // The record name must start in the first column. This test is what keeps quoted words in
        // comments out of the list.
        if (close && strncmp(line, "event_", 6) == 0) texts.emplace_back(open + 1, close);
    });
    return texts;
}

// The values of the map's lines that begin with the key.
std::vector<std::string> MapValues(const char* map, const char* key)
{
    std::vector<std::string> values;
    const size_t             length = strlen(key);
    EachLine(map, [&](const char* line, const char* end) {
        // The key holds no line break, so a match lies wholly inside the line and the value's
        // start cannot pass its end. The rest of the line is taken as it is: "name: Midway" gives
        // "Midway", while a trailing blank would stay and make the place lookup fail.
        if (strncmp(line, key, length) == 0) values.emplace_back(line + length, end);
    });
    return values;
}

// A message whole, or "<location>. <message>".
bool MessageText(const std::string& text, const Entries& messages, const Entries& places, std::string& translation)
{
    // The whole text has to be tried first, since some messages contain ". " themselves: "Hell.
    // Nobody is coming to relieve you." would otherwise be split at "Hell", which is no location.
    if (const char* whole = Find(messages, text)) {
        translation = whole;
        return true;
    }
    // For "Midway. Hold the beach." stop is 6, the place is "Midway" and the message starts at 8,
    // giving "中途岛。守住海滩。". The split is at the first ". ", so a location name must not contain one.
    const size_t stop = text.find(". ");
    const char*  place = stop == std::string::npos ? nullptr : Find(places, text.substr(0, stop));
    const char*  rest  = place ? Find(messages, text.substr(stop + 2)) : nullptr;
    // Also reached when there is no ". " or the place is unknown, as rest is null then too; the
    // translation is left untouched.
    if (!rest) return false;
    translation = std::string(place) + "。" + rest;
    return true;
}

// The battle texts of the campaign as the game reads it: every location
// script's messages and the report's line on a location the enemy took. A
// message without a translation is an error, so new content is not left
// untranslated unnoticed.
bool AddBattleTexts(Entries& plain)
{
    char* map = LoadTextFile("data\\map.dat", "overlay data", 1 << 20);
    if (!map) {
        fprintf(stderr, "overlay data: no data\\map.dat in the game folder\n");
        return false;
    }
    const std::vector<std::string> names = MapValues(map, "name: ");
    std::vector<std::string>       scripts = MapValues(map, "config: ");
    // Both lists hold copies of the map's text, so the buffer can go before they are used, and the
    // error returns below need not free it.
    FreeTextFile(map);
    // This script is added by name, in addition to those from the map's "config: " lines.
    scripts.push_back("data\\area_hell.dat");
    const Entries messages = Table(kMessages), places = Table(kPlaces);
    for (const std::string& name : names) {
        const char* place = Find(places, name);
        if (!place) {
            fprintf(stderr, "overlay data: no translation for the location \"%s\"\n", name.c_str());
            return false;
        }
        // The key is the full report line with its full stop: "Guam" gives "able to take Guam."
        // and "攻占了关岛。".
        Add(plain, "able to take " + name + ".", std::string("攻占了") + place + "。", kLeft);
    }
    for (const std::string& file : scripts) {
        char* script = LoadTextFile(file, "overlay data", 1 << 20);
        if (!script) {
            fprintf(stderr, "overlay data: no script %s\n", file.c_str());
            return false;
        }
        // The texts are copied out before the script is freed, so the return on a missing
        // translation leaks nothing.
        const std::vector<std::string> texts = QuotedTexts(script);
        FreeTextFile(script);
        for (const std::string& text : texts) {
            std::string translation;
            if (!MessageText(text, messages, places, translation)) {
                fprintf(stderr, "overlay data: no translation for the message \"%s\" of %s\n", text.c_str(),
                        file.c_str());
                return false;
            }
            Add(plain, text, translation, kLeft);
        }
    }
    return true;
}

// Numbers follow the map's byte order, capitals before small letters, so a new key shifts the
// numbers of those after it. On failure the text is left partly built and must not be written.
bool ResText(const char* title, const Entries& entries, std::string& text)
{
    text = std::string("Vorlane overlay dictionary (") + title + ")\r\n";
    int number = 0;
    for (const auto& pair : entries) {
        const Entry& entry = pair.second;
        std::string  translation;
        // Only the translation is converted; the key goes out with the bytes it came with, since
        // it has to match what the game draws.
        if (!ToGbk(entry.translation, translation)) {
            fprintf(stderr, "overlay data: no GBK text for \"%s\"\n", entry.translation.c_str());
            return false;
        }
        char head[40];
        // The prefix takes 13 characters and the number at least 8 digits, so the 40 bytes leave
        // ample room.
        snprintf(head, sizeof(head), "kvdzt_res_No.%08d", ++number);
        // In the split dictionary "Area" sorts first, so its record reads "kvdzt_res_No.00000001
        // DT_CENTER  DT_VCENTER ", then "kvdzt_ENG:Area", then "kvdzt_CHI:" with the GBK bytes,
        // after an empty line.
        text += std::string("\r\n") + head + entry.flags + "\r\nkvdzt_ENG:" + entry.key + "\r\nkvdzt_CHI:" +
                translation + "\r\n";
    }
    return true;
}

// The text is complete before the file is touched, so a translation without GBK code leaves the
// file as it was. ResText has already printed the reason in that case.
bool WriteDictionary(const std::string& folder, const char* name, const char* title, const Entries& entries)
{
    std::string text;
    if (!ResText(title, entries, text)) return false;
    if (WriteBytes(folder + "/" + name, text)) return true;
    fprintf(stderr, "overlay data: cannot write %s/%s\n", folder.c_str(), name);
    return false;
}

} // namespace

bool ToGbk(const std::string& utf8, std::string& gbk)
{
    iconv_t convert = iconv_open("GBK", "UTF-8");
    if (convert == (iconv_t)-1) return false;
    // A character takes at least one byte in UTF-8 and at most two in GBK, so twice the input is
    // enough. The extra 4 keep the buffer from being empty for empty input.
    gbk.assign(utf8.size() * 2 + 4, '\0');
    char*  in      = const_cast<char*>(utf8.data());
    size_t inLeft  = utf8.size();
    char*  out     = &gbk[0];
    size_t outLeft = gbk.size();
    // Input left over counts as failure too, so a partly converted text is not reported as done.
    const bool done = iconv(convert, &in, &inLeft, &out, &outLeft) != (size_t)-1 && inLeft == 0;
    iconv_close(convert);
    // Cuts off the unused tail: "北" is 3 bytes in UTF-8, gets a buffer of 10, leaves 8 and ends as
    // 2 bytes. After a failure this keeps the part converted so far.
    gbk.resize(gbk.size() - outLeft);
    return done;
}

bool WriteOverlayDictionaries(const std::string& folder)
{
    Entries plain = Table(kPlain);
    // The order matters: the battle texts must be in the plain map before it is written, and if
    // they fail no file is written. A later failure leaves the dictionaries already written in
    // place.
    return AddBattleTexts(plain) && WriteDictionary(folder, "KDCStringDict.res", "plain", plain) &&
           WriteDictionary(folder, "KDCStringDict_bfh_ss.res", "split", Table(kSplit)) &&
           WriteDictionary(folder, "KDCStringDict_bfh.res", "percent", Table(kPercent));
}
