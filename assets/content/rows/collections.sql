-- Collections: find every item of one to trade the set for PRICE_GOLD. Items bite like fish at the
-- locations of ITEMS_IN_LOCATIONS with the given CHANCE (share of bites; below 0.99 in sum per location).
INSERT INTO COLLECTION (ID_COLLECTION, PRICE_GOLD) VALUES
(1, 60),
(2, 100),
(3, 150),
(4, 220),
(5, 300),
(6, 500);

INSERT INTO COLLECTION_ITEM (ID_ITEM, COLLECTION, IMG_FILE, PRICE_SILVER) VALUES
(1, 1, 'collection_item_1.png', 40),  -- Rusty spoon lure
(2, 1, 'collection_item_2.png', 60),  -- Brass reel
(3, 1, 'collection_item_3.png', 30),  -- Cork float
(4, 1, 'collection_item_4.png', 40),  -- Bamboo rod tip
(5, 1, 'collection_item_5.png', 50),  -- Tin of hooks
(6, 2, 'collection_item_6.png', 120),  -- Old copper coin
(7, 2, 'collection_item_7.png', 100),  -- Amber bead
(8, 2, 'collection_item_8.png', 200),  -- Freshwater pearl
(9, 2, 'collection_item_9.png', 150),  -- Flint arrowhead
(10, 2, 'collection_item_10.png', 90),  -- Clay pipe
(11, 3, 'collection_item_11.png', 150),  -- Knitted mitten
(12, 3, 'collection_item_12.png', 180),  -- Carved wooden spoon
(13, 3, 'collection_item_13.png', 200),  -- Old skate blade
(14, 3, 'collection_item_14.png', 220),  -- Storm lantern
(15, 3, 'collection_item_15.png', 160),  -- Ice pick
(16, 4, 'collection_item_16.png', 400),  -- Message in a bottle
(17, 4, 'collection_item_17.png', 300),  -- Conch shell
(18, 4, 'collection_item_18.png', 250),  -- Starfish
(19, 4, 'collection_item_19.png', 500),  -- Ship's bell
(20, 4, 'collection_item_20.png', 280),  -- Sea glass
(21, 5, 'collection_item_21.png', 700),  -- Gold nugget
(22, 5, 'collection_item_22.png', 500),  -- Ammonite fossil
(23, 5, 'collection_item_23.png', 450),  -- Quartz crystal
(24, 5, 'collection_item_24.png', 400),  -- Shepherd's bell
(25, 5, 'collection_item_25.png', 600),  -- Brass compass
(26, 6, 'collection_item_26.png', 1500),  -- Jade idol
(27, 6, 'collection_item_27.png', 2000),  -- Golden mask
(28, 6, 'collection_item_28.png', 1200),  -- Bronze bracelet
(29, 6, 'collection_item_29.png', 1000),  -- Clay amphora
(30, 6, 'collection_item_30.png', 1300);  -- Obsidian blade

INSERT INTO ITEMS_IN_LOCATIONS (ID_ITEM, ID_LOC, CHANCE) VALUES
(1, 1, 0.0138),
(1, 2, 0.008),
(1, 3, 0.008),
(2, 1, 0.0138),
(2, 2, 0.008),
(2, 3, 0.008),
(3, 1, 0.0138),
(3, 2, 0.008),
(3, 3, 0.008),
(4, 1, 0.0138),
(4, 2, 0.008),
(4, 3, 0.008),
(5, 1, 0.0138),
(5, 2, 0.008),
(5, 3, 0.008),
(6, 2, 0.01),
(6, 3, 0.01),
(6, 7, 0.008),
(6, 8, 0.006),
(7, 2, 0.01),
(7, 3, 0.01),
(7, 7, 0.008),
(7, 8, 0.006),
(8, 2, 0.01),
(8, 3, 0.01),
(8, 7, 0.008),
(8, 8, 0.006),
(9, 2, 0.01),
(9, 3, 0.01),
(9, 7, 0.008),
(9, 8, 0.006),
(10, 2, 0.01),
(10, 3, 0.01),
(10, 7, 0.008),
(10, 8, 0.006),
(11, 4, 0.015),
(12, 4, 0.015),
(13, 4, 0.015),
(14, 4, 0.015),
(15, 4, 0.015),
(16, 5, 0.012),
(16, 9, 0.008),
(17, 5, 0.012),
(17, 9, 0.008),
(18, 5, 0.012),
(18, 9, 0.008),
(19, 5, 0.012),
(19, 9, 0.008),
(20, 5, 0.012),
(20, 9, 0.008),
(21, 6, 0.015),
(22, 6, 0.015),
(23, 6, 0.015),
(24, 6, 0.015),
(25, 6, 0.015),
(26, 8, 0.01),
(26, 9, 0.008),
(26, 10, 0.012),
(27, 8, 0.01),
(27, 9, 0.008),
(27, 10, 0.012),
(28, 8, 0.01),
(28, 9, 0.008),
(28, 10, 0.012),
(29, 8, 0.01),
(29, 9, 0.008),
(29, 10, 0.012),
(30, 8, 0.01),
(30, 9, 0.008),
(30, 10, 0.012);
