#include "overlay_texts.h"

#include "file_bytes.h"

#include <algorithm>
#include <iconv.h>
#include <stdio.h>
#include <vector>

namespace {

// Layout flags of a record, as the ".res" record line carries them.
const char* const kCentred = " DT_CENTER  DT_VCENTER ";
const char* const kLeft    = " DT_LEFT ";

struct DictText {
    const char* key;           // as the game draws it
    const char* translation;   // UTF-8
    const char* flags;
};

// The plain dictionary: menus and screens, battle messages and the longer
// subtitles (over 50 glyphs, drawn by the game in several pieces; their
// translations are about as long in bytes as the key, so that each piece
// maps to its share).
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
    {"Game saved.", "游戏已保存。", kLeft},
    {"Game loaded.", "游戏已读取。", kLeft},
    {"Saving game...", "正在保存游戏……", kLeft},
    {"Loading game...", "正在读取游戏……", kLeft},
    {"Select a game to load:", "选择要读取的游戏：", kLeft},
    {"Select a location to save your game:", "选择保存游戏的位置：", kLeft},
    {"Enemy Casualties", "敌方伤亡", kLeft},
    {"Friendly Casualties", "我方伤亡", kLeft},
    {"Victory", "胜利", kCentred},
    {"Defeat", "失败", kCentred},
    {"Congratulations", "祝贺你", kCentred},
    {"Wave complete", "本波结束", kCentred},
    {"Area secured", "区域已确保", kCentred},
    {"Mission failed", "任务失败", kCentred},
    {"Paused", "暂停", kCentred},
    {"Reloading", "装填中", kLeft},
    {"Out of ammunition", "弹药耗尽", kLeft},
    {"Gun position destroyed!", "炮位被摧毁！", kLeft},
    {"Enemy ships sighted!", "发现敌舰！", kLeft},
    {"Enemy aircraft approaching!", "敌机来袭！", kLeft},
    {"Landing craft ashore!", "登陆艇已上岸！", kLeft},
    {"Supply convoy arriving.", "补给船队到达。", kLeft},
    {"Repairs complete.", "修理完成。", kLeft},
    {"While our forces were occupied,", "当我军忙于作战时，", kLeft},
    {"a Japanese landing force was", "一支日军登陆部队", kLeft},
    {"Hello, world", "你好，世界", kLeft},
    {"The quick brown fox jumps over the lazy dog", "敏捷的棕色狐狸跳过了懒狗", kLeft},
    {"All gun positions stand ready. Enemy aircraft are approaching from the north east.",
     "所有炮位已经准备就绪。敌方飞机正从东北方向接近我们的阵地，各炮位注意搜索目标。", kLeft},
    {"Commander, the enemy fleet has been sighted beyond the reef. Hold your fire until they close.",
     "指挥官，已在礁石外发现敌方舰队。在他们靠近之前不要开火，等待命令，保持警惕，守住阵地。", kLeft},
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
// over (numbers, names).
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

struct DictFile {
    const char*     name;
    const char*     title;
    const DictText* texts;
    size_t          count;
};

const DictFile kDictionaries[] = {
    {"KDCStringDict.res", "plain", kPlain, sizeof(kPlain) / sizeof(kPlain[0])},
    {"KDCStringDict_bfh_ss.res", "split", kSplit, sizeof(kSplit) / sizeof(kSplit[0])},
    {"KDCStringDict_bfh.res", "percent", kPercent, sizeof(kPercent) / sizeof(kPercent[0])},
};

// Records sorted by key bytes, as every search bisects.
bool ResText(const DictFile& dict, std::string& text)
{
    std::vector<DictText> sorted(dict.texts, dict.texts + dict.count);
    std::sort(sorted.begin(), sorted.end(),
              [](const DictText& a, const DictText& b) { return std::string(a.key) < std::string(b.key); });
    text = std::string("Vorlane overlay dictionary (") + dict.title + ")\r\n";
    int number = 0;
    for (const DictText& entry : sorted) {
        std::string translation;
        if (!ToGbk(entry.translation, translation)) {
            fprintf(stderr, "overlay data: no GBK text for \"%s\"\n", entry.translation);
            return false;
        }
        char head[40];
        snprintf(head, sizeof(head), "kvdzt_res_No.%08d", ++number);
        text += std::string("\r\n") + head + entry.flags + "\r\nkvdzt_ENG:" + entry.key + "\r\nkvdzt_CHI:" +
                translation + "\r\n";
    }
    return true;
}

} // namespace

bool ToGbk(const std::string& utf8, std::string& gbk)
{
    iconv_t convert = iconv_open("GBK", "UTF-8");
    if (convert == (iconv_t)-1) return false;
    gbk.assign(utf8.size() * 2 + 4, '\0');
    char*  in      = const_cast<char*>(utf8.data());
    size_t inLeft  = utf8.size();
    char*  out     = &gbk[0];
    size_t outLeft = gbk.size();
    const bool done = iconv(convert, &in, &inLeft, &out, &outLeft) != (size_t)-1 && inLeft == 0;
    iconv_close(convert);
    gbk.resize(gbk.size() - outLeft);
    return done;
}

bool WriteOverlayDictionaries(const std::string& folder)
{
    for (const DictFile& dict : kDictionaries) {
        std::string text;
        if (!ResText(dict, text)) return false;
        if (!WriteBytes(folder + "/" + dict.name, text)) {
            fprintf(stderr, "overlay data: cannot write %s/%s\n", folder.c_str(), dict.name);
            return false;
        }
    }
    return true;
}
