import xml.etree.ElementTree as ET
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import LIBRARY
lib = ET.parse(LIBRARY).getroot()
S = {s.get("name"): s for s in lib.findall("symbol")}
def find(node, path):
    cur = [node]
    for part in path.split("/"):
        nxt = []
        for c in cur:
            for d in c.iter():
                if d is not c and d.get("name") == part:
                    nxt.append(d)
            # instances
        if not nxt:
            # look into instanced symbols
            for c in cur:
                for d in c.iter("instance"):
                    if d.get("name") == part: nxt.append(S[d.get("symbol")])
        if not nxt: return None
        cur = nxt[:1]
        if cur[0].tag == "instance": cur = [S[cur[0].get("symbol")]]
    return cur[0]
req = {
 "Main": [], "preloaderScreen": ["loadingLogo","preloaderBar"],
 "TitleScreen": ["playTitle","moreg"], "Instructions": ["playInstr","moreg"],
 "Select": ["playSelect","moreg","prevBtn","nextBtn","playDisabled","facebook_btn"]+[f"truck{k}" for k in range(4)]+[f"truck{k}/lacat" for k in range(4)],
 "SelectLevel": ["playSelectLvl","moreg","facebook_btn","container"]+[f"container/level{k}" for k in range(1,11)]+[f"container/level{k}/lacat" for k in range(1,11)]+[f"container/level{k}/current" for k in range(1,11)],
 "Win": ["nextLevel","moreg","time"], "Lost": ["restart","moreg","mesaj"], "Congratulations": ["playAgain","moreg"], "ExitPopup": ["yesBtn","noBtn"],
 "Interfata": ["level","time","life","chenarPauza","chenarPauza/resumeBtn","chenarPauza/menuBtn","pauseBtn","resetb","moreg","soundBtn","counter"],
 "counter": [], "ScreenControl": ["accPedal","backPedal","upPedal","downPedal"],
 "Key":[], "Boost":[], "Slow":[], "Mina":[], "expMina":["anim"],
 "mobileBigAd": ["container","container/bg","container/openBtn","container/closeBtn","container/container","container/container/ad"],
 "mobileSmallAd": ["adHolder","frame"], "socialButton": [],
}
for n in range(6):
    req[f"Bot{n}"] = ["p1","p2","p3","p4","p5","wheel1","wheel2","backJoint","frontJoint"]
    req[f"Bot{n}Corp"] = ["effectboost"] if n < 4 else []
    req[f"Bot{n}WheelFront"] = []; req[f"Bot{n}WheelBack"] = []
for b in ["boxTopL","boxTopLSmall","boxTile1","boxTile2","boxTile3","boxDownL","boxDownLSmall","boxTile4"]: req[b]=[]
bad = 0
for s, kids in req.items():
    if s not in S: print("missing symbol", s); bad += 1; continue
    for k in kids:
        if find(S[s], k) is None: print("missing", s, k); bad += 1
print("symbols", len(S), "problems", bad)
print({k: S[k].get("class") for k in S if S[k].get("class")})
