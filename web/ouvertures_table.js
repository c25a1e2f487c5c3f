// The openings the page names: ECO code | English name | French name |
// moves in SAN from the start. Written for Nelk from the standard names
// players use; Nelk's own data, given to the public domain (CC0 1.0).
// A name is found by the position its moves reach, so a line needs to be
// here in one order only.
export const TABLE = `
A00|Polish Opening|Ouverture polonaise|b4
A00|Grob Opening|Attaque Grob|g4
A00|Van't Kruijs Opening|Ouverture Van't Kruijs|e3
A00|Mieses Opening|Ouverture Mieses|d3
A00|Saragossa Opening|Ouverture Saragosse|c3
A00|Hungarian Opening|Ouverture hongroise|g3
A00|Anderssen's Opening|Ouverture Anderssen|a3
A00|Amar Opening|Ouverture Amar|Nh3
A00|Van Geet Opening|Ouverture Van Geet|Nc3
A01|Nimzo-Larsen Attack|Attaque Nimzowitsch-Larsen|b3
A02|Bird's Opening|Ouverture Bird|f4
A02|Bird's Opening, From's Gambit|Ouverture Bird, gambit From|f4 e5
A03|Bird's Opening, Dutch Variation|Ouverture Bird, variante hollandaise|f4 d5
A04|Zukertort Opening|Ouverture Zukertort|Nf3
A04|Zukertort Opening, Sicilian Invitation|Ouverture Zukertort, invitation sicilienne|Nf3 c5
A06|Réti Opening|Ouverture Réti|Nf3 d5
A07|King's Indian Attack|Attaque est-indienne|Nf3 d5 g3
A09|Réti Opening|Ouverture Réti|Nf3 d5 c4
A09|Réti Opening, Advance Variation|Ouverture Réti, variante d'avance|Nf3 d5 c4 d4
A10|English Opening|Ouverture anglaise|c4
A13|English Opening, Agincourt Defence|Ouverture anglaise, défense Agincourt|c4 e6
A15|English Opening, Anglo-Indian Defence|Ouverture anglaise, défense anglo-indienne|c4 Nf6
A16|English Opening, Anglo-Indian Defence, Queen's Knight Variation|Ouverture anglaise, défense anglo-indienne, variante du cavalier dame|c4 Nf6 Nc3
A18|English Opening, Mikenas-Carls Variation|Ouverture anglaise, variante Mikenas-Carls|c4 Nf6 Nc3 e6 e4
A20|English Opening, King's English Variation|Ouverture anglaise, variante du pion roi|c4 e5
A21|English Opening, Reversed Sicilian|Ouverture anglaise, sicilienne inversée|c4 e5 Nc3
A22|English Opening, Two Knights Variation|Ouverture anglaise, variante des deux cavaliers|c4 e5 Nc3 Nf6
A25|English Opening, Reversed Closed Sicilian|Ouverture anglaise, sicilienne fermée inversée|c4 e5 Nc3 Nc6
A26|English Opening, Botvinnik System|Ouverture anglaise, système Botvinnik|c4 e5 Nc3 Nc6 g3 g6 Bg2 Bg7 d3 d6 e4
A28|English Opening, Four Knights Variation|Ouverture anglaise, variante des quatre cavaliers|c4 e5 Nc3 Nc6 Nf3 Nf6
A30|English Opening, Symmetrical Variation|Ouverture anglaise, variante symétrique|c4 c5
A36|English Opening, Symmetrical Variation, Fianchetto|Ouverture anglaise, variante symétrique, fianchetto|c4 c5 Nc3 Nc6 g3 g6 Bg2 Bg7
A40|Queen's Pawn Opening|Ouverture du pion dame|d4
A40|Englund Gambit|Gambit Englund|d4 e5
A40|Horwitz Defence|Défense Horwitz|d4 e6
A40|Modern Defence|Défense moderne|d4 g6
A41|Old Indian Defence|Défense vieille-indienne|d4 d6 c4 e5
A43|Old Benoni Defence|Défense Benoni ancienne|d4 c5
A45|Indian Defence|Défense indienne|d4 Nf6
A45|Trompowsky Attack|Attaque Trompowsky|d4 Nf6 Bg5
A45|London System|Système de Londres|d4 Nf6 Bf4
A46|Indian Defence, Knights Variation|Défense indienne, variante des cavaliers|d4 Nf6 Nf3
A46|Torre Attack|Attaque Torre|d4 Nf6 Nf3 e6 Bg5
A48|London System|Système de Londres|d4 Nf6 Nf3 g6 Bf4
A50|Indian Defence|Défense indienne|d4 Nf6 c4
A51|Budapest Gambit|Gambit de Budapest|d4 Nf6 c4 e5
A51|Budapest Gambit, Fajarowicz Variation|Gambit de Budapest, variante Fajarowicz|d4 Nf6 c4 e5 dxe5 Ne4
A52|Budapest Gambit, Adler Variation|Gambit de Budapest, variante Adler|d4 Nf6 c4 e5 dxe5 Ng4 Nf3
A53|Old Indian Defence|Défense vieille-indienne|d4 Nf6 c4 d6
A56|Benoni Defence|Défense Benoni|d4 Nf6 c4 c5
A56|Czech Benoni|Benoni tchèque|d4 Nf6 c4 c5 d5 e5
A57|Benko Gambit|Gambit Benko|d4 Nf6 c4 c5 d5 b5
A58|Benko Gambit Accepted|Gambit Benko accepté|d4 Nf6 c4 c5 d5 b5 cxb5 a6 bxa6
A60|Modern Benoni|Défense Benoni moderne|d4 Nf6 c4 c5 d5 e6
A80|Dutch Defence|Défense hollandaise|d4 f5
A82|Dutch Defence, Staunton Gambit|Défense hollandaise, gambit Staunton|d4 f5 e4
A84|Dutch Defence|Défense hollandaise|d4 f5 c4
A86|Dutch Defence, Leningrad Variation|Défense hollandaise, variante Leningrad|d4 f5 c4 Nf6 g3 g6
A90|Dutch Defence, Classical Variation|Défense hollandaise, variante classique|d4 f5 c4 Nf6 g3 e6 Bg2
A90|Dutch Defence, Stonewall Variation|Défense hollandaise, variante Stonewall|d4 f5 c4 Nf6 g3 e6 Bg2 d5
A92|Dutch Defence, Classical Variation|Défense hollandaise, variante classique|d4 f5 c4 Nf6 g3 e6 Bg2 Be7
B00|King's Pawn Opening|Ouverture du pion roi|e4
B00|Nimzowitsch Defence|Défense Nimzowitsch|e4 Nc6
B00|Owen's Defence|Défense Owen|e4 b6
B00|St. George Defence|Défense Saint-Georges|e4 a6
B00|Pirc Defence|Défense Pirc|e4 d6
B01|Scandinavian Defence|Défense scandinave|e4 d5
B01|Scandinavian Defence, Mieses-Kotroc Variation|Défense scandinave, variante Mieses-Kotroc|e4 d5 exd5 Qxd5
B01|Scandinavian Defence, Main Line|Défense scandinave, variante principale|e4 d5 exd5 Qxd5 Nc3 Qa5
B01|Scandinavian Defence, Gubinsky-Melts Defence|Défense scandinave, défense Gubinsky-Melts|e4 d5 exd5 Qxd5 Nc3 Qd6
B01|Scandinavian Defence, Modern Variation|Défense scandinave, variante moderne|e4 d5 exd5 Nf6
B02|Alekhine's Defence|Défense Alekhine|e4 Nf6
B03|Alekhine's Defence|Défense Alekhine|e4 Nf6 e5 Nd5 d4 d6
B03|Alekhine's Defence, Four Pawns Attack|Défense Alekhine, attaque des quatre pions|e4 Nf6 e5 Nd5 d4 d6 c4 Nb6 f4
B03|Alekhine's Defence, Exchange Variation|Défense Alekhine, variante d'échange|e4 Nf6 e5 Nd5 d4 d6 c4 Nb6 exd6
B04|Alekhine's Defence, Modern Variation|Défense Alekhine, variante moderne|e4 Nf6 e5 Nd5 d4 d6 Nf3
B06|Modern Defence|Défense moderne|e4 g6
B06|Modern Defence, Standard Line|Défense moderne, ligne principale|e4 g6 d4 Bg7 Nc3 d6
B07|Pirc Defence|Défense Pirc|e4 d6 d4 Nf6
B07|Pirc Defence, Main Line|Défense Pirc, ligne principale|e4 d6 d4 Nf6 Nc3 g6
B08|Pirc Defence, Classical Variation|Défense Pirc, variante classique|e4 d6 d4 Nf6 Nc3 g6 Nf3 Bg7
B09|Pirc Defence, Austrian Attack|Défense Pirc, attaque autrichienne|e4 d6 d4 Nf6 Nc3 g6 f4
B10|Caro-Kann Defence|Défense Caro-Kann|e4 c6
B11|Caro-Kann Defence, Two Knights Attack|Défense Caro-Kann, variante des deux cavaliers|e4 c6 Nc3 d5 Nf3
B12|Caro-Kann Defence|Défense Caro-Kann|e4 c6 d4 d5
B12|Caro-Kann Defence, Advance Variation|Défense Caro-Kann, variante d'avance|e4 c6 d4 d5 e5
B13|Caro-Kann Defence, Exchange Variation|Défense Caro-Kann, variante d'échange|e4 c6 d4 d5 exd5 cxd5
B13|Caro-Kann Defence, Panov Attack|Défense Caro-Kann, attaque Panov-Botvinnik|e4 c6 d4 d5 exd5 cxd5 c4
B15|Caro-Kann Defence|Défense Caro-Kann|e4 c6 d4 d5 Nc3
B15|Caro-Kann Defence, Main Line|Défense Caro-Kann, ligne principale|e4 c6 d4 d5 Nc3 dxe4 Nxe4
B17|Caro-Kann Defence, Karpov Variation|Défense Caro-Kann, variante Karpov|e4 c6 d4 d5 Nc3 dxe4 Nxe4 Nd7
B18|Caro-Kann Defence, Classical Variation|Défense Caro-Kann, variante classique|e4 c6 d4 d5 Nc3 dxe4 Nxe4 Bf5
B20|Sicilian Defence|Défense sicilienne|e4 c5
B20|Sicilian Defence, Wing Gambit|Défense sicilienne, gambit de l'aile|e4 c5 b4
B21|Sicilian Defence, McDonnell Attack|Défense sicilienne, attaque McDonnell|e4 c5 f4
B21|Sicilian Defence, Smith-Morra Gambit|Défense sicilienne, gambit Smith-Morra|e4 c5 d4 cxd4 c3
B22|Sicilian Defence, Alapin Variation|Défense sicilienne, variante Alapine|e4 c5 c3
B23|Sicilian Defence, Closed|Défense sicilienne fermée|e4 c5 Nc3
B23|Sicilian Defence, Grand Prix Attack|Défense sicilienne, attaque Grand Prix|e4 c5 Nc3 Nc6 f4
B25|Sicilian Defence, Closed, Fianchetto|Défense sicilienne fermée, fianchetto|e4 c5 Nc3 Nc6 g3 g6 Bg2 Bg7 d3 d6
B27|Sicilian Defence|Défense sicilienne|e4 c5 Nf3
B27|Sicilian Defence, Hyperaccelerated Dragon|Défense sicilienne, Dragon hyper-accéléré|e4 c5 Nf3 g6
B28|Sicilian Defence, O'Kelly Variation|Défense sicilienne, variante O'Kelly|e4 c5 Nf3 a6
B29|Sicilian Defence, Nimzowitsch Variation|Défense sicilienne, variante Nimzowitsch|e4 c5 Nf3 Nf6
B30|Sicilian Defence, Old Sicilian|Défense sicilienne, variante ancienne|e4 c5 Nf3 Nc6
B30|Sicilian Defence, Rossolimo Variation|Défense sicilienne, variante Rossolimo|e4 c5 Nf3 Nc6 Bb5
B32|Sicilian Defence, Open|Défense sicilienne ouverte|e4 c5 Nf3 Nc6 d4 cxd4 Nxd4
B32|Sicilian Defence, Kalashnikov Variation|Défense sicilienne, variante Kalachnikov|e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 e5 Nb5 d6
B33|Sicilian Defence, Four Knights Variation|Défense sicilienne, variante des quatre cavaliers|e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6 Nc3 e6
B33|Sicilian Defence, Sveshnikov Variation|Défense sicilienne, variante Svechnikov|e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 Nf6 Nc3 e5
B34|Sicilian Defence, Accelerated Dragon|Défense sicilienne, Dragon accéléré|e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 g6
B36|Sicilian Defence, Accelerated Dragon, Maróczy Bind|Défense sicilienne, Dragon accéléré, étau de Maróczy|e4 c5 Nf3 Nc6 d4 cxd4 Nxd4 g6 c4
B40|Sicilian Defence, French Variation|Défense sicilienne, variante française|e4 c5 Nf3 e6
B41|Sicilian Defence, Kan Variation|Défense sicilienne, variante Kan|e4 c5 Nf3 e6 d4 cxd4 Nxd4 a6
B44|Sicilian Defence, Taimanov Variation|Défense sicilienne, variante Taïmanov|e4 c5 Nf3 e6 d4 cxd4 Nxd4 Nc6
B50|Sicilian Defence, Modern Variations|Défense sicilienne, variantes modernes|e4 c5 Nf3 d6
B51|Sicilian Defence, Moscow Variation|Défense sicilienne, variante de Moscou|e4 c5 Nf3 d6 Bb5+
B54|Sicilian Defence, Open|Défense sicilienne ouverte|e4 c5 Nf3 d6 d4 cxd4 Nxd4
B56|Sicilian Defence, Classical Variation|Défense sicilienne, variante classique|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6
B57|Sicilian Defence, Sozin Attack|Défense sicilienne, attaque Sozine|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bc4
B60|Sicilian Defence, Richter-Rauzer Variation|Défense sicilienne, attaque Richter-Rauzer|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 Nc6 Bg5
B70|Sicilian Defence, Dragon Variation|Défense sicilienne, variante du Dragon|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6
B75|Sicilian Defence, Dragon Variation, Yugoslav Attack|Défense sicilienne, variante du Dragon, attaque yougoslave|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 g6 Be3 Bg7 f3
B80|Sicilian Defence, Scheveningen Variation|Défense sicilienne, variante de Scheveningue|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6
B81|Sicilian Defence, Scheveningen Variation, Keres Attack|Défense sicilienne, variante de Scheveningue, attaque Keres|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 e6 g4
B90|Sicilian Defence, Najdorf Variation|Défense sicilienne, variante Najdorf|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6
B90|Sicilian Defence, Najdorf Variation, English Attack|Défense sicilienne, variante Najdorf, attaque anglaise|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Be3
B92|Sicilian Defence, Najdorf Variation, Opocensky Variation|Défense sicilienne, variante Najdorf, variante Opocensky|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Be2
B94|Sicilian Defence, Najdorf Variation, 6.Bg5|Défense sicilienne, variante Najdorf, 6.Fg5|e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6 Bg5
C00|French Defence|Défense française|e4 e6
C00|French Defence, King's Indian Attack|Défense française, attaque est-indienne|e4 e6 d3
C01|French Defence, Exchange Variation|Défense française, variante d'échange|e4 e6 d4 d5 exd5 exd5
C02|French Defence, Advance Variation|Défense française, variante d'avance|e4 e6 d4 d5 e5
C03|French Defence, Tarrasch Variation|Défense française, variante Tarrasch|e4 e6 d4 d5 Nd2
C05|French Defence, Tarrasch Variation, Closed|Défense française, variante Tarrasch fermée|e4 e6 d4 d5 Nd2 Nf6
C07|French Defence, Tarrasch Variation, Open|Défense française, variante Tarrasch ouverte|e4 e6 d4 d5 Nd2 c5
C10|French Defence, Paulsen Variation|Défense française, variante Paulsen|e4 e6 d4 d5 Nc3
C10|French Defence, Rubinstein Variation|Défense française, variante Rubinstein|e4 e6 d4 d5 Nc3 dxe4
C11|French Defence, Classical Variation|Défense française, variante classique|e4 e6 d4 d5 Nc3 Nf6
C11|French Defence, Steinitz Variation|Défense française, variante Steinitz|e4 e6 d4 d5 Nc3 Nf6 e5
C12|French Defence, MacCutcheon Variation|Défense française, variante MacCutcheon|e4 e6 d4 d5 Nc3 Nf6 Bg5 Bb4
C13|French Defence, Classical Variation, Burn Variation|Défense française, variante classique, variante Burn|e4 e6 d4 d5 Nc3 Nf6 Bg5 dxe4
C15|French Defence, Winawer Variation|Défense française, variante Winawer|e4 e6 d4 d5 Nc3 Bb4
C18|French Defence, Winawer Variation, Main Line|Défense française, variante Winawer, ligne principale|e4 e6 d4 d5 Nc3 Bb4 e5 c5 a3 Bxc3+ bxc3
C20|King's Pawn Game|Partie du pion roi|e4 e5
C20|King's Pawn Game, Wayward Queen Attack|Partie du pion roi, attaque Parham|e4 e5 Qh5
C20|King's Pawn Game, Alapin Opening|Partie du pion roi, ouverture Alapine|e4 e5 Ne2
C21|Center Game|Partie du centre|e4 e5 d4 exd4
C21|Danish Gambit|Gambit danois|e4 e5 d4 exd4 c3
C22|Center Game, Main Line|Partie du centre, ligne principale|e4 e5 d4 exd4 Qxd4 Nc6
C23|Bishop's Opening|Ouverture du fou|e4 e5 Bc4
C24|Bishop's Opening, Berlin Defence|Ouverture du fou, défense berlinoise|e4 e5 Bc4 Nf6
C25|Vienna Game|Partie viennoise|e4 e5 Nc3
C26|Vienna Game, Falkbeer Variation|Partie viennoise, variante Falkbeer|e4 e5 Nc3 Nf6
C29|Vienna Gambit|Gambit viennois|e4 e5 Nc3 Nf6 f4
C30|King's Gambit|Gambit du roi|e4 e5 f4
C30|King's Gambit Declined, Classical Variation|Gambit du roi refusé, variante classique|e4 e5 f4 Bc5
C31|King's Gambit Declined, Falkbeer Countergambit|Gambit du roi refusé, contre-gambit Falkbeer|e4 e5 f4 d5
C33|King's Gambit Accepted|Gambit du roi accepté|e4 e5 f4 exf4
C33|King's Gambit Accepted, Bishop's Gambit|Gambit du roi accepté, gambit du fou|e4 e5 f4 exf4 Bc4
C34|King's Gambit Accepted, King's Knight's Gambit|Gambit du roi accepté, gambit du cavalier|e4 e5 f4 exf4 Nf3
C39|King's Gambit Accepted, Kieseritzky Gambit|Gambit du roi accepté, gambit Kieseritzky|e4 e5 f4 exf4 Nf3 g5 h4 g4 Ne5
C40|King's Knight Opening|Ouverture du cavalier roi|e4 e5 Nf3
C40|Latvian Gambit|Gambit letton|e4 e5 Nf3 f5
C40|Elephant Gambit|Gambit de l'éléphant|e4 e5 Nf3 d5
C41|Philidor Defence|Défense Philidor|e4 e5 Nf3 d6
C41|Philidor Defence, Exchange Variation|Défense Philidor, variante d'échange|e4 e5 Nf3 d6 d4 exd4
C41|Philidor Defence, Lion Variation|Défense Philidor, variante du lion|e4 d6 d4 Nf6 Nc3 e5 Nf3 Nbd7
C42|Petrov's Defence|Défense Petrov|e4 e5 Nf3 Nf6
C42|Petrov's Defence, Classical Attack|Défense Petrov, attaque classique|e4 e5 Nf3 Nf6 Nxe5 d6 Nf3 Nxe4 d4
C42|Petrov's Defence, Three Knights Game|Défense Petrov, partie des trois cavaliers|e4 e5 Nf3 Nf6 Nc3
C43|Petrov's Defence, Modern Attack|Défense Petrov, attaque moderne|e4 e5 Nf3 Nf6 d4
C44|King's Knight Opening, Normal Variation|Ouverture du cavalier roi, variante normale|e4 e5 Nf3 Nc6
C44|Ponziani Opening|Partie Ponziani|e4 e5 Nf3 Nc6 c3
C44|Scotch Game|Partie écossaise|e4 e5 Nf3 Nc6 d4
C44|Scotch Gambit|Gambit écossais|e4 e5 Nf3 Nc6 d4 exd4 Bc4
C44|Irish Gambit|Gambit irlandais|e4 e5 Nf3 Nc6 Nxe5
C45|Scotch Game|Partie écossaise|e4 e5 Nf3 Nc6 d4 exd4 Nxd4
C45|Scotch Game, Classical Variation|Partie écossaise, variante classique|e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Bc5
C45|Scotch Game, Schmidt Variation|Partie écossaise, variante Schmidt|e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Nf6
C45|Scotch Game, Mieses Variation|Partie écossaise, variante Mieses|e4 e5 Nf3 Nc6 d4 exd4 Nxd4 Nf6 Nxc6 bxc6 e5
C46|Three Knights Opening|Partie des trois cavaliers|e4 e5 Nf3 Nc6 Nc3
C47|Four Knights Game|Partie des quatre cavaliers|e4 e5 Nf3 Nc6 Nc3 Nf6
C47|Four Knights Game, Scotch Variation|Partie des quatre cavaliers, variante écossaise|e4 e5 Nf3 Nc6 Nc3 Nf6 d4
C47|Four Knights Game, Italian Variation|Partie des quatre cavaliers, variante italienne|e4 e5 Nf3 Nc6 Nc3 Nf6 Bc4
C48|Four Knights Game, Spanish Variation|Partie des quatre cavaliers, variante espagnole|e4 e5 Nf3 Nc6 Nc3 Nf6 Bb5
C48|Four Knights Game, Rubinstein Variation|Partie des quatre cavaliers, variante Rubinstein|e4 e5 Nf3 Nc6 Nc3 Nf6 Bb5 Nd4
C49|Four Knights Game, Double Spanish|Partie des quatre cavaliers, double espagnole|e4 e5 Nf3 Nc6 Nc3 Nf6 Bb5 Bb4
C50|Italian Game|Partie italienne|e4 e5 Nf3 Nc6 Bc4
C50|Italian Game, Hungarian Defence|Partie italienne, défense hongroise|e4 e5 Nf3 Nc6 Bc4 Be7
C50|Italian Game, Giuoco Piano|Partie italienne, Giuoco piano|e4 e5 Nf3 Nc6 Bc4 Bc5
C50|Italian Game, Giuoco Pianissimo|Partie italienne, Giuoco pianissimo|e4 e5 Nf3 Nc6 Bc4 Bc5 d3
C50|Italian Game, Giuoco Pianissimo|Partie italienne, Giuoco pianissimo|e4 e5 Nf3 Nc6 Bc4 Nf6 d3
C51|Italian Game, Evans Gambit|Partie italienne, gambit Evans|e4 e5 Nf3 Nc6 Bc4 Bc5 b4
C52|Italian Game, Evans Gambit Accepted|Partie italienne, gambit Evans accepté|e4 e5 Nf3 Nc6 Bc4 Bc5 b4 Bxb4
C53|Italian Game, Classical Variation|Partie italienne, variante classique|e4 e5 Nf3 Nc6 Bc4 Bc5 c3
C54|Italian Game, Classical Variation, Main Line|Partie italienne, variante classique, ligne principale|e4 e5 Nf3 Nc6 Bc4 Bc5 c3 Nf6 d4
C55|Italian Game, Two Knights Defence|Partie italienne, défense des deux cavaliers|e4 e5 Nf3 Nc6 Bc4 Nf6
C55|Italian Game, Scotch Gambit|Partie italienne, gambit écossais|e4 e5 Nf3 Nc6 Bc4 Nf6 d4
C57|Italian Game, Two Knights Defence, Knight Attack|Partie italienne, défense des deux cavaliers, attaque du cavalier|e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5
C57|Italian Game, Two Knights Defence, Traxler Counterattack|Partie italienne, défense des deux cavaliers, contre-attaque Traxler|e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 Bc5
C57|Italian Game, Two Knights Defence, Fried Liver Attack|Partie italienne, défense des deux cavaliers, attaque Fegatello|e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 d5 exd5 Nxd5 Nxf7
C58|Italian Game, Two Knights Defence, Polerio Defence|Partie italienne, défense des deux cavaliers, défense Polerio|e4 e5 Nf3 Nc6 Bc4 Nf6 Ng5 d5 exd5 Na5
C60|Ruy Lopez|Espagnole|e4 e5 Nf3 Nc6 Bb5
C60|Ruy Lopez, Cozio Defence|Espagnole, défense Cozio|e4 e5 Nf3 Nc6 Bb5 Nge7
C61|Ruy Lopez, Bird Variation|Espagnole, défense Bird|e4 e5 Nf3 Nc6 Bb5 Nd4
C62|Ruy Lopez, Steinitz Defence|Espagnole, défense Steinitz|e4 e5 Nf3 Nc6 Bb5 d6
C63|Ruy Lopez, Schliemann Defence|Espagnole, gambit Schliemann|e4 e5 Nf3 Nc6 Bb5 f5
C64|Ruy Lopez, Classical Variation|Espagnole, défense classique|e4 e5 Nf3 Nc6 Bb5 Bc5
C65|Ruy Lopez, Berlin Defence|Espagnole, défense berlinoise|e4 e5 Nf3 Nc6 Bb5 Nf6
C67|Ruy Lopez, Berlin Defence, Rio Gambit Accepted|Espagnole, défense berlinoise, variante ouverte|e4 e5 Nf3 Nc6 Bb5 Nf6 O-O Nxe4
C67|Ruy Lopez, Berlin Defence, Berlin Wall|Espagnole, défense berlinoise, mur de Berlin|e4 e5 Nf3 Nc6 Bb5 Nf6 O-O Nxe4 d4 Nd6 Bxc6 dxc6 dxe5 Nf5 Qxd8+ Kxd8
C68|Ruy Lopez, Morphy Defence|Espagnole, défense Morphy|e4 e5 Nf3 Nc6 Bb5 a6
C68|Ruy Lopez, Exchange Variation|Espagnole, variante d'échange|e4 e5 Nf3 Nc6 Bb5 a6 Bxc6
C70|Ruy Lopez, Morphy Defence|Espagnole, défense Morphy|e4 e5 Nf3 Nc6 Bb5 a6 Ba4
C71|Ruy Lopez, Modern Steinitz Defence|Espagnole, défense Steinitz moderne|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 d6
C77|Ruy Lopez, Morphy Defence|Espagnole, défense Morphy|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6
C77|Ruy Lopez, Morphy Defence, Anderssen Variation|Espagnole, défense Morphy, variante Anderssen|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 d3
C78|Ruy Lopez, Morphy Defence, Castling|Espagnole, défense Morphy, roque|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O
C78|Ruy Lopez, Arkhangelsk Variation|Espagnole, variante Arkhangelsk|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O b5 Bb3 Bb7
C80|Ruy Lopez, Open Variation|Espagnole, variante ouverte|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Nxe4
C84|Ruy Lopez, Closed|Espagnole fermée|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7
C88|Ruy Lopez, Closed, Main Line|Espagnole fermée, ligne principale|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3
C88|Ruy Lopez, Closed, Anti-Marshall|Espagnole fermée, anti-Marshall|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 O-O a4
C89|Ruy Lopez, Marshall Attack|Espagnole, attaque Marshall|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 O-O c3 d5
C90|Ruy Lopez, Closed|Espagnole fermée|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O
C92|Ruy Lopez, Closed, Zaitsev System|Espagnole fermée, système Zaïtsev|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Bb7
C95|Ruy Lopez, Closed, Breyer Defence|Espagnole fermée, variante Breyer|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Nb8
C96|Ruy Lopez, Closed, Chigorin Defence|Espagnole fermée, variante Tchigorine|e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O h3 Na5 Bc2
D00|Queen's Pawn Game|Partie du pion dame|d4 d5
D00|Blackmar-Diemer Gambit|Gambit Blackmar-Diemer|d4 d5 e4
D00|London System|Système de Londres|d4 d5 Bf4
D01|Richter-Veresov Attack|Attaque Richter-Veresov|d4 d5 Nc3 Nf6 Bg5
D02|London System|Système de Londres|d4 d5 Nf3 Nf6 Bf4
D03|Torre Attack|Attaque Torre|d4 d5 Nf3 Nf6 Bg5
D05|Colle System|Système Colle|d4 d5 Nf3 Nf6 e3 e6 Bd3
D06|Queen's Gambit|Gambit dame|d4 d5 c4
D06|Queen's Gambit, Marshall Defence|Gambit dame, défense Marshall|d4 d5 c4 Nf6
D07|Queen's Gambit, Chigorin Defence|Gambit dame, défense Tchigorine|d4 d5 c4 Nc6
D08|Queen's Gambit, Albin Countergambit|Gambit dame, contre-gambit Albin|d4 d5 c4 e5
D10|Slav Defence|Défense slave|d4 d5 c4 c6
D10|Slav Defence, Exchange Variation|Défense slave, variante d'échange|d4 d5 c4 c6 cxd5 cxd5
D11|Slav Defence, Modern Line|Défense slave, ligne moderne|d4 d5 c4 c6 Nf3
D15|Slav Defence, Three Knights Variation|Défense slave, variante des trois cavaliers|d4 d5 c4 c6 Nf3 Nf6 Nc3
D15|Slav Defence, Chebanenko Variation|Défense slave, variante Tchebanenko|d4 d5 c4 c6 Nf3 Nf6 Nc3 a6
D16|Slav Defence, Alapin Variation|Défense slave, variante Alapine|d4 d5 c4 c6 Nf3 Nf6 Nc3 dxc4 a4
D17|Slav Defence, Czech Variation|Défense slave, variante tchèque|d4 d5 c4 c6 Nf3 Nf6 Nc3 dxc4 a4 Bf5
D20|Queen's Gambit Accepted|Gambit dame accepté|d4 d5 c4 dxc4
D20|Queen's Gambit Accepted, Central Variation|Gambit dame accepté, variante centrale|d4 d5 c4 dxc4 e4
D21|Queen's Gambit Accepted|Gambit dame accepté|d4 d5 c4 dxc4 Nf3
D27|Queen's Gambit Accepted, Classical Variation|Gambit dame accepté, variante classique|d4 d5 c4 dxc4 Nf3 Nf6 e3 e6 Bxc4 c5 O-O a6
D30|Queen's Gambit Declined|Gambit dame refusé|d4 d5 c4 e6
D31|Queen's Gambit Declined|Gambit dame refusé|d4 d5 c4 e6 Nc3
D31|Semi-Slav Defence, Noteboom Variation|Défense semi-slave, variante Noteboom|d4 d5 c4 e6 Nc3 c6 Nf3 dxc4
D32|Tarrasch Defence|Défense Tarrasch|d4 d5 c4 e6 Nc3 c5
D35|Queen's Gambit Declined, Exchange Variation|Gambit dame refusé, variante d'échange|d4 d5 c4 e6 Nc3 Nf6 cxd5 exd5
D37|Queen's Gambit Declined, Three Knights Variation|Gambit dame refusé, variante des trois cavaliers|d4 d5 c4 e6 Nc3 Nf6 Nf3
D37|Queen's Gambit Declined, Harrwitz Attack|Gambit dame refusé, attaque Harrwitz|d4 d5 c4 e6 Nc3 Nf6 Nf3 Be7 Bf4
D38|Queen's Gambit Declined, Ragozin Defence|Gambit dame refusé, défense Ragozine|d4 d5 c4 e6 Nc3 Nf6 Nf3 Bb4
D40|Queen's Gambit Declined, Semi-Tarrasch Defence|Gambit dame refusé, défense semi-Tarrasch|d4 d5 c4 e6 Nc3 Nf6 Nf3 c5
D43|Semi-Slav Defence|Défense semi-slave|d4 d5 c4 c6 Nf3 Nf6 Nc3 e6
D44|Semi-Slav Defence, Botvinnik System|Défense semi-slave, système Botvinnik|d4 d5 c4 c6 Nf3 Nf6 Nc3 e6 Bg5 dxc4
D45|Semi-Slav Defence, Normal Variation|Défense semi-slave, variante normale|d4 d5 c4 c6 Nf3 Nf6 Nc3 e6 e3 Nbd7
D45|Semi-Slav Defence, Anti-Meran|Défense semi-slave, anti-Meran|d4 d5 c4 c6 Nf3 Nf6 Nc3 e6 e3 Nbd7 Qc2
D47|Semi-Slav Defence, Meran Variation|Défense semi-slave, variante de Meran|d4 d5 c4 c6 Nf3 Nf6 Nc3 e6 e3 Nbd7 Bd3 dxc4 Bxc4 b5
D50|Queen's Gambit Declined, Modern Variation|Gambit dame refusé, variante moderne|d4 d5 c4 e6 Nc3 Nf6 Bg5
D52|Queen's Gambit Declined, Cambridge Springs Defence|Gambit dame refusé, défense Cambridge Springs|d4 d5 c4 e6 Nc3 Nf6 Bg5 Nbd7 e3 c6 Nf3 Qa5
D53|Queen's Gambit Declined, Orthodox Defence|Gambit dame refusé, défense orthodoxe|d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7
D56|Queen's Gambit Declined, Lasker Defence|Gambit dame refusé, défense Lasker|d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4 Ne4
D58|Queen's Gambit Declined, Tartakower Defence|Gambit dame refusé, défense Tartakover|d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 e3 O-O Nf3 h6 Bh4 b6
D70|Neo-Grünfeld Defence|Défense néo-Grünfeld|d4 Nf6 c4 g6 f3 d5
D76|Neo-Grünfeld Defence|Défense néo-Grünfeld|d4 Nf6 c4 g6 g3 d5 Bg2 Bg7
D80|Grünfeld Defence|Défense Grünfeld|d4 Nf6 c4 g6 Nc3 d5
D82|Grünfeld Defence, Brinckmann Attack|Défense Grünfeld, attaque Brinckmann|d4 Nf6 c4 g6 Nc3 d5 Bf4
D85|Grünfeld Defence, Exchange Variation|Défense Grünfeld, variante d'échange|d4 Nf6 c4 g6 Nc3 d5 cxd5 Nxd5
D85|Grünfeld Defence, Exchange Variation, Main Line|Défense Grünfeld, variante d'échange, ligne principale|d4 Nf6 c4 g6 Nc3 d5 cxd5 Nxd5 e4 Nxc3 bxc3 Bg7
D90|Grünfeld Defence, Three Knights Variation|Défense Grünfeld, variante des trois cavaliers|d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7
D96|Grünfeld Defence, Russian Variation|Défense Grünfeld, variante russe|d4 Nf6 c4 g6 Nc3 d5 Nf3 Bg7 Qb3
E00|Catalan Opening|Ouverture catalane|d4 Nf6 c4 e6 g3
E04|Catalan Opening, Open Defence|Ouverture catalane, variante ouverte|d4 Nf6 c4 e6 g3 d5 Bg2 dxc4 Nf3
E06|Catalan Opening, Closed|Ouverture catalane fermée|d4 Nf6 c4 e6 g3 d5 Bg2 Be7 Nf3
E10|Indian Defence|Défense indienne|d4 Nf6 c4 e6 Nf3
E10|Blumenfeld Countergambit|Contre-gambit Blumenfeld|d4 Nf6 c4 e6 Nf3 c5 d5 b5
E11|Bogo-Indian Defence|Défense bogo-indienne|d4 Nf6 c4 e6 Nf3 Bb4+
E12|Queen's Indian Defence|Défense ouest-indienne|d4 Nf6 c4 e6 Nf3 b6
E15|Queen's Indian Defence, Fianchetto Variation|Défense ouest-indienne, variante du fianchetto|d4 Nf6 c4 e6 Nf3 b6 g3
E12|Queen's Indian Defence, Petrosian Variation|Défense ouest-indienne, variante Petrossian|d4 Nf6 c4 e6 Nf3 b6 a3
E20|Nimzo-Indian Defence|Défense nimzo-indienne|d4 Nf6 c4 e6 Nc3 Bb4
E21|Nimzo-Indian Defence, Three Knights Variation|Défense nimzo-indienne, variante des trois cavaliers|d4 Nf6 c4 e6 Nc3 Bb4 Nf3
E24|Nimzo-Indian Defence, Sämisch Variation|Défense nimzo-indienne, variante Sämisch|d4 Nf6 c4 e6 Nc3 Bb4 a3 Bxc3+ bxc3
E30|Nimzo-Indian Defence, Leningrad Variation|Défense nimzo-indienne, variante Leningrad|d4 Nf6 c4 e6 Nc3 Bb4 Bg5
E32|Nimzo-Indian Defence, Classical Variation|Défense nimzo-indienne, variante classique|d4 Nf6 c4 e6 Nc3 Bb4 Qc2
E40|Nimzo-Indian Defence, Rubinstein Variation|Défense nimzo-indienne, variante Rubinstein|d4 Nf6 c4 e6 Nc3 Bb4 e3
E60|King's Indian Defence|Défense est-indienne|d4 Nf6 c4 g6
E61|King's Indian Defence|Défense est-indienne|d4 Nf6 c4 g6 Nc3 Bg7
E62|King's Indian Defence, Fianchetto Variation|Défense est-indienne, variante du fianchetto|d4 Nf6 c4 g6 Nc3 Bg7 Nf3 d6 g3
E70|King's Indian Defence, Normal Variation|Défense est-indienne, variante normale|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6
E73|King's Indian Defence, Averbakh Variation|Défense est-indienne, système Averbakh|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Be2 O-O Bg5
E76|King's Indian Defence, Four Pawns Attack|Défense est-indienne, attaque des quatre pions|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f4
E80|King's Indian Defence, Sämisch Variation|Défense est-indienne, variante Sämisch|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 f3
E90|King's Indian Defence, Normal Variation|Défense est-indienne, variante normale|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3
E91|King's Indian Defence, Classical Variation|Défense est-indienne, variante classique|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2
E92|King's Indian Defence, Classical Variation|Défense est-indienne, variante classique|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5
E94|King's Indian Defence, Orthodox Variation|Défense est-indienne, variante orthodoxe|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O
E97|King's Indian Defence, Mar del Plata Variation|Défense est-indienne, variante de Mar del Plata|d4 Nf6 c4 g6 Nc3 Bg7 e4 d6 Nf3 O-O Be2 e5 O-O Nc6 d5 Ne7
`;
