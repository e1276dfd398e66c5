        .text
; Copies b bytes from (hl) to (de), counts the bytes with bit 7 set in c,
; and adds the copy to the table at ix.
start:
        im 1
        in a, (0x12)
        ld b, 16
        ld h, 0x40
        ld l, 0
        ld d, 0x50
        ld e, l
        ld c, 0
copy:
        ld a, (hl)
        ld (de), a
        bit 7, a
        jr z, positive
        inc c
positive:
        inc hl
        inc de
        djnz copy
        push bc
        exx
        ld b, 8
sum:
        ld a, (ix+0)
        add a, (iy+1)
        ld (ix+0), a
        inc ix
        inc iy
        djnz sum
        exx
        pop bc
        ld a, (bc)
        ld a, c
        and a
        ret z
        cp 9
        jr nc, many
        srl a
        ret
many:
        rst 0x38
        ex af, af'
        set 0, (ix+4)
        rl (iy+127)
        jr start
